#pragma once

#include "engine/render/effects/effect_renderer.h"

namespace engine {

/// A lit picture on a surface, in its object's xy plane.
class Decal final : public EffectRenderer {
public:
    static void Describe(TypeBuilder<Decal>& type);

    Decal() : EffectRenderer(BlendMode::Alpha, true) {}

    Bounds WorldBounds() const override;

    Vec2 Size{0.2f, 0.2f};
    Color Tint = Color::White();

private:
    void AddTriangles(const Viewpoint& view, Mesh& mesh) const override;
};

}  // namespace engine
