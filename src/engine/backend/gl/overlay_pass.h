#pragma once

#include "engine/backend/gl/gpu_assets.h"
#include "engine/backend/gl/shader.h"

namespace engine {

/// Paints the flat overlay on top of the world.
class OverlayPass : Pinned {
public:
    explicit OverlayPass(const Samplers& samplers);

    void Draw(const DrawList& list, const DrawTarget& target);

private:
    /// Copies what the target holds so far into `_backdrop`, for a batch that bends it.
    void CopyBackdrop(const DrawTarget& target);

    const Samplers& _samplers;
    Shader _shader;
    GlTexture _backdrop;
    int _backdropWidth = 0, _backdropHeight = 0;
    GlVertexArray _layout;
    GlBuffer _vertices;
    GlBuffer _indices;
};

}  // namespace engine
