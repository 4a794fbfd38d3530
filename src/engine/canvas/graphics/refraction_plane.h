#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/render/material.h"

namespace engine {

/// Bends what has been drawn behind its rectangle, as through rippled glass. Its material says how: the float
/// properties `kScaleProperty` (ripples across the rectangle) and `kStrengthProperty` (the largest bend, a share of the
/// screen's height), and its colour, which tints. Values in its property block override the material's.
class RefractionPlane final : public Graphic {
public:
    static constexpr std::string_view kScaleProperty = "Vector1_C7FB96DC";
    static constexpr std::string_view kStrengthProperty = "Vector1_108075CD";

    static void Describe(TypeBuilder<RefractionPlane>& type);

    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _properties = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _properties; }

    /// The property as drawn: the block's, else the material's, else 0.
    float Property(std::string_view name) const;
    void Paint(Painter& painter) const override;

private:
    std::shared_ptr<Material> _material;
    MaterialPropertyBlock _properties;
};

}  // namespace engine
