/*
 * Paints a list of flat batches over whatever the target already holds, in list order, since depth
 * testing is off and later batches cover earlier ones. The whole list's vertices and indices are
 * uploaded once, and each batch then chooses its program, image and clip and draws its range of
 * indices. A batch that bends the backdrop first copies the target into a texture, so it also
 * shows the batches before it.
 */
#include "engine/backend/gl/overlay_pass.h"

#include "engine/backend/gl/shader_sources.h"

namespace engine {

OverlayPass::OverlayPass(const Samplers& samplers)
    : _samplers(samplers), _shader(glsl::kOverlayVertex, glsl::kOverlayFragment) {
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    DescribeAttribute(0, 2, GL_FLOAT, false, sizeof(DrawVertex), offsetof(DrawVertex, X));
    DescribeAttribute(1, 2, GL_FLOAT, false, sizeof(DrawVertex), offsetof(DrawVertex, U));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(DrawVertex), offsetof(DrawVertex, Color));
}

void OverlayPass::Draw(const DrawList& list, const DrawTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
    glViewport(0, 0, target.Width, target.Height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    _samplers.UseInOverlay();

    glBindVertexArray(_layout);
    // The vertex array remembers the index buffer but not this binding, so only the vertex buffer
    // is bound again before the uploads.
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, std::span(list.Vertices).size_bytes(), list.Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(list.Indices).size_bytes(), list.Indices.data(), GL_STREAM_DRAW);

    bool bent = false;  // the last batch bent the backdrop, and unbound the overlay's sampler
    for (const DrawBatch& batch : list.Batches) {
        if (std::exchange(bent, batch.Bend.has_value()) && !batch.Bend) _samplers.UseInOverlay();
        if (batch.Bend) {
            CopyBackdrop(target);
            const ShaderProgram& program = _shader.Use(kRefracted);
            // Two over the size maps pixels to a range of 2: in a target 800 wide, x = 400 gives
            // 1, and the vertex shader's minus 1 puts it in the middle.
            glUniform4f(program.Options, 2.0f / target.Width, 2.0f / target.Height, batch.Bend->Scale,
                        batch.Bend->Strength);
        } else {
            // Only a flashing or flaring batch takes a dearer program, so the plain overlay costs what it did.
            const uint32_t flashing = batch.EffectAmount > 0 ? uint32_t{kFlashing} : 0;
            const uint32_t flaring = batch.Flare ? uint32_t{kFlaring} : 0;
            // A batch without an image takes the plain program, and its effect amount and flare
            // are then ignored.
            const ShaderProgram& program = _shader.Use(batch.Image ? kTextured | flashing | flaring : 0);
            glUniform4f(program.Options, 2.0f / target.Width, 2.0f / target.Height, batch.EffectAmount,
                        batch.Flare.value_or(0));
            if (batch.Image) BindTexture(*batch.Image);
        }
        SetGlFlag(GL_SCISSOR_TEST, batch.Clip.has_value());
        if (const auto& clip = batch.Clip) {
            // GL rejects a negative size and would keep the previous rectangle, so an inverted
            // clip becomes an empty one.
            glScissor(clip->X, clip->Y, std::max(clip->Width, 0), std::max(clip->Height, 0));
        }
        DrawTriangles(batch.FirstIndex, batch.IndexCount);
    }
    glDisable(GL_SCISSOR_TEST);
}

void OverlayPass::CopyBackdrop(const DrawTarget& target) {
    glBindTexture(GL_TEXTURE_2D, _backdrop);
    if (_backdropWidth != target.Width || _backdropHeight != target.Height) {
        _backdropWidth = target.Width;
        _backdropHeight = target.Height;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, target.Width, target.Height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glDisable(GL_SCISSOR_TEST);
    // Copies from the framebuffer that Draw bound, and takes all of it, since a bend may reach
    // outside the batch's clip.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, target.Width, target.Height);
    // The overlay's sampler filters through mipmaps, which the copy has not.
    glBindSampler(kImageUnit, 0);
}

}  // namespace engine
