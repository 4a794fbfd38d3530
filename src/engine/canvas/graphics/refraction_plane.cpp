/*
 * Draws its rectangle as a refraction, with scale and strength looked up in the property block
 * before the material.
 */
#include "engine/canvas/graphics/refraction_plane.h"

#include "engine/canvas/graphics/painter.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/types/type_builder.h"

namespace engine {

void RefractionPlane::Describe(TypeBuilder<RefractionPlane>& type) {
    type.Base<Graphic>().Field("material", &RefractionPlane::_material);
}

float RefractionPlane::Property(std::string_view name) const {
    // Asks whether the block has the value, so a strength of 0 there switches off a material that
    // bends.
    if (_properties.Has(name)) return _properties.GetFloat(name);
    return _material ? _material->GetFloat(name) : 0;
}

void RefractionPlane::Paint(Painter& painter) const {
    const float strength = Property(kStrengthProperty);
    // Without a material nothing is drawn, even if the block sets a strength.
    if (!_material || strength <= 0) return;
    const Color tint =
        Shade(painter.State()) *
        (_material->Has(shader_property::kColor) ? _material->GetColor(shader_property::kColor) : Color::White());
    painter.Refract(Rectangle().GetRect(), tint, {.Scale = Property(kScaleProperty), .Strength = strength});
}

}  // namespace engine
