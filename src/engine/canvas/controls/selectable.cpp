/*
 * Keeps a control's hover and press flags as pointers come and go, and has Affect turn them, with
 * the selection, into the state its graphics show.
 */
#include "engine/canvas/controls/selectable.h"

#include "engine/canvas/canvas.h"
#include "engine/types/type_builder.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Base<CanvasElement>()
        .Field("interactable", &Selectable::_interactable)
        .Field("selected", &Selectable::_selected)
        .Field("passive", &Selectable::_passive);
}

bool Selectable::IsUsable() const {
    bool usable = _interactable && IsActiveAndEnabled();
    for (const Object* object = &Owner(); object; object = object->Parent()) {
        ForEachEnabled<CanvasGroup>(*object, [&](const CanvasGroup& group) { usable &= group.Interactable(); });
    }
    return usable;
}

void Selectable::Affect(CanvasState& state) const {
    constexpr float kDisabledAlpha = 0.4f;
    constexpr float kHoverFadeSeconds = 0.1f;
    // A passive one only adds its selection, so the control, hover and press already in the state
    // survive.
    if (_passive) {
        state.Selected |= _selected;
        return;
    }
    const float faded = Clamp01((Time::UnscaledNow() - _hoverChangedAt) / kHoverFadeSeconds);
    state.Control = &Owner();
    // Leaving runs the ramp backwards: 0.025 s after the exit the hover is 1 - 0.25 = 0.75.
    state.Hover = _interactable ? (_hovered ? faded : 1 - faded) : 0;
    state.Pressed = _pressed;
    state.Selected = IsSelected();
    state.Disabled = !_interactable;
    if (!_interactable) state.ContentAlpha *= kDisabledAlpha;
}

void Selectable::OnDisable() {
    _hovered = _pressed = false;
}

void Selectable::SetHovered(bool hovered) {
    // A repeated enter must not restart the fade.
    if (std::exchange(_hovered, hovered) != hovered) _hoverChangedAt = Time::UnscaledNow();
}

}  // namespace engine
