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
    const Samplers& _samplers;
    Shader _shader;
    GlVertexArray _layout;
    GlBuffer _vertices;
    GlBuffer _indices;
};

}  // namespace engine
