#pragma once

#include "engine/render/mesh.h"

namespace engine {

/// One draw call. It points into the scene, so it is good only until the game next runs.
struct DrawItem {
    const Mesh* Shape = nullptr;
    SubMesh Range;
    const Material* Surface = nullptr;
    const MaterialPropertyBlock* Overrides = nullptr;
    Mat4 World{1};
    std::span<const Mat4> Joints;  // from the mesh to the world; if there are any, they replace `World`
    Bounds Reach;                  // in the world
    int Layer = 0;
    bool CastsShadows = true;
};

}  // namespace engine
