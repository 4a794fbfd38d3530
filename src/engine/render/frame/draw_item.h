#pragma once

#include <tuple>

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

/// All that decides how an item is drawn, but for its triangles. Items that agree in it can share a call, even with
/// materials of their own: each model file and each mark has its own.
inline auto CallStateOf(const DrawItem& item) {
    const Material& material = *item.Surface;
    const SurfaceLook look = material.LookWith(item.Overrides);
    const auto color = [](Color value) { return std::tuple(value.r, value.g, value.b, value.a); };
    return std::tuple(
        item.Layer, item.CastsShadows, look.Image, color(look.Base), color(look.Emission), color(look.Glow),
        look.GlowTime, color(look.Recolour),
        std::tuple(material.Blend, material.Unlit, material.DoubleSided, material.Fog, material.CastShadows,
                   material.IsDecal, material.Gloss, material.Scroll.x, material.Scroll.y, material.RenderQueue));
}

}  // namespace engine
