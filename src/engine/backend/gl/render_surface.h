#pragma once

#include "engine/backend/gl/gl_object.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Where a picture goes. A texture's rows run from the top and GL's from the bottom, so it is drawn upside down.
struct DrawTarget {
    GLuint Framebuffer = 0;
    int Width = 0;
    int Height = 0;
    bool IsUpsideDown = false;
};

/// Colour and depth buffers off the screen.
class RenderSurface : Pinned {
public:
    /// With more than one sample the colour is averaged into `texture` by Resolve; otherwise it is drawn there.
    RenderSurface(GLuint texture, int width, int height, int samples);

    bool Fits(int width, int height, int samples) const;
    DrawTarget Target(bool upsideDown) const;
    /// Brings the texture up to date, and leaves it bound for reading.
    void Resolve() const;

private:
    bool IsMultisampled() const { return _samples > 1; }

    int _width;
    int _height;
    int _samples;
    GlFramebuffer _resolved;
    GlFramebuffer _multisampled;
    GlRenderbuffer _color;
    GlRenderbuffer _depth;
};

}  // namespace engine
