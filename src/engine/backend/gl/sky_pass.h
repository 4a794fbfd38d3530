#pragma once

#include "engine/backend/gl/gpu_assets.h"
#include "engine/backend/gl/shader.h"
#include "engine/render/lighting.h"

namespace engine {

/// Fills the pixels that no opaque surface has taken.
class SkyPass : Pinned {
public:
    explicit SkyPass(const Samplers& samplers);

    void Draw(const Lighting& lighting);

private:
    const Samplers& _samplers;
    Shader _shader;
    Texture _clouds;
    GlVertexArray _noVertices;
};

}  // namespace engine
