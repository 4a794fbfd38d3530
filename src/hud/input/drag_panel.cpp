#include "hud/input/drag_panel.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/canvas/graphics/painter.h"
#include "engine/input/input.h"
#include "engine/types/type_builder.h"
#include "hud/input/hud_input_controller.h"

namespace hud {

void HudDragPanel::Describe(TypeBuilder<HudDragPanel>& type) {
    type.Base<Graphic>()
        .Field("_populateMesh", &HudDragPanel::_populateMesh)
        .Field("_zoomSpeed", &HudDragPanel::_zoomSpeed);
}

void HudDragPanel::SetInput(HudInputController& hudInput) {
    _hud = hudInput;
}

void HudDragPanel::ResetInput() {
    // Fingers lifted one by one also count as all released: else only lost fingers would report it, and a pinch could
    // never leave aim, which waits for a release at the least zoom.
    const bool hadFingers = std::exchange(_hasLostFingers, false) || !_pointers.empty();
    if (hadFingers && _hud) _hud->OnReleaseAllFingers();
    _pointers.clear();
}

void HudDragPanel::OnPointerDown(PointerEventData& event) {
    std::erase(_pointers, &event);
    _pointers.push_back(&event);
    _hud->OnFingerDown(event.PointerId, event.Position);
}

void HudDragPanel::OnPointerUp(PointerEventData& event) {
    _hasLostFingers |= std::erase(_pointers, &event) > 0;
    // A captured mouse lets its finger go only after a battle's end has taken the HUD, and there is nobody to tell.
    if (_hud) _hud->ResetFingers(event.PointerId);
}

void HudDragPanel::OnBeginDrag(PointerEventData& event) {
    _hud->OnFingerDragBegin(event.PointerId, event.Position);
}

void HudDragPanel::OnDrag(PointerEventData& event) {
    if (_pointers.size() != 2) return _hud->OnFingerDragMove(event.PointerId, event.Position, event.Delta);
    if (core::Game::Settings()->ZoomControls.Get() != ZoomControl::Slider) Pinch(*_pointers[0], *_pointers[1]);
}

void HudDragPanel::Pinch(const PointerEventData& first, const PointerEventData& second) {
    const float before = Distance(first.Position - first.Delta, second.Position - second.Delta);
    _hud->SetOpticalZoom(_hud->OpticalZoom() + (Distance(first.Position, second.Position) - before) * _zoomSpeed);
}

void HudDragPanel::OnScroll(PointerEventData& event) {
    constexpr float kFactorPerNotch = 1.2f;
    _hud->SetOpticalZoom(_hud->OpticalZoom() * event.ScrollDelta.y * kFactorPerNotch);
}

void HudDragPanel::Paint(Painter& painter) const {
    if (_populateMesh) painter.Fill({.Area = Rectangle().GetRect()}, {.Tint = GetColor()});
}

void HudDragPanel::Update() {
    if (Input::TouchCount() == 0) ResetInput();
}

}  // namespace hud
