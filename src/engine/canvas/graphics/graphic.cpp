/*
 * Works out the colour a graphic is drawn in from its own colours and the state of the control
 * above it.
 */
#include "engine/canvas/graphics/graphic.h"

#include "engine/types/type_builder.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<CanvasElement>()
        .Field("color", &Graphic::_color)
        .Field("hoverColor", &Graphic::_hoverColor)
        .Field("selectedColor", &Graphic::_selectedColor)
        .Field("raycast", &Graphic::_raycast);
}

Color Graphic::Shade(const CanvasState& state) const {
    constexpr float kHoverLight = 0.1f;
    constexpr float kDisabledDark = 0.45f;  // towards black, keeping the alpha
    const bool selected = state.Selected && _selectedColor;
    const Color color = selected ? *_selectedColor : _color;
    // Only a graphic on the control's own object darkens: white goes to a grey of 0.55.
    if (state.Disabled && state.Control == &Owner()) return Lerp(color, Color{0, 0, 0, color.a}, kDisabledDark);
    // A selected graphic skips its hover colour and can only get the slight whitening below.
    if (_hoverColor && !selected) return Lerp(color, *_hoverColor, state.Hover);
    return state.Control == &Owner() ? Lerp(color, Color::White().WithAlpha(color.a), state.Hover * kHoverLight)
                                     : color;
}

}  // namespace engine
