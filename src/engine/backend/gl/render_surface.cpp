/*
 * Wraps a texture in framebuffers so that it can be drawn into and then read. With one sample,
 * drawing goes straight into the texture; with more it goes into a multisampled renderbuffer, and
 * Resolve must run before the texture holds the picture.
 */
#include "engine/backend/gl/render_surface.h"

namespace engine {

RenderSurface::RenderSurface(GLuint texture, int width, int height, int samples)
    : _width(width), _height(height), _samples(samples) {
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, IsMultisampled() ? samples : 0, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (IsMultisampled()) {
        glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
        attach(_color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    }
    // Goes to whichever framebuffer is bound by now, the multisampled one if it is in use, because
    // depth has to sit beside the colour that is drawn and have the same number of samples.
    attach(_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The graphics device cannot draw into a texture of this size");
    }
}

bool RenderSurface::Fits(int width, int height, int samples) const {
    return width == _width && height == _height && samples == _samples;
}

DrawTarget RenderSurface::Target(bool upsideDown) const {
    return {IsMultisampled() ? _multisampled : _resolved, _width, _height, upsideDown};
}

void RenderSurface::Resolve() const {
    if (IsMultisampled()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
        // Resolving samples requires equal rectangles, hence no scaling here.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved);
}

}  // namespace engine
