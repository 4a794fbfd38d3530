#pragma once

#include "engine/backend/gl/render_surface.h"
#include "engine/render/mesh.h"

namespace engine {

/// Binds the texture, with premultiplied alpha, to the image unit. Sends it first if it is new or has changed.
void BindTexture(const Texture& texture);
/// Binds the mesh's vertex array. Sends the mesh first if it is new or has changed.
void BindMesh(const Mesh& mesh);
/// The buffers through which a camera draws into a render target.
const RenderSurface& SurfaceOf(const Texture& target, int samples);

/// Draws indexed triangles from the bound vertex array, and counts them.
void DrawTriangles(uint32_t firstIndex, uint32_t indexCount);
void DescribeAttribute(GLuint location, GLint components, GLenum type, bool normalized, size_t stride, size_t offset);

/// The ways in which textures are read.
class Samplers : Pinned {
public:
    explicit Samplers(bool isSoftware);

    /// Follows the quality settings.
    void Update();
    void UseInWorld(const Texture& texture) const;
    void UseInOverlay() const;

private:
    bool _isSoftware;
    bool _hasAnisotropy;
    GlSampler _repeating;
    GlSampler _clamped;
    GlSampler _overlay;
};

}  // namespace engine
