/*
 * Independent components that each act on the object they sit on and share no state with one
 * another. Some prepare their references in Start or Awake and then recompute their result in
 * Update, while others only answer pointer events. Missing optional references turn the work of a
 * component off instead of failing.
 */
#include "ui/widgets/small_widgets.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "framework/audio/audio_manager.h"

namespace ui {

void AlphaHitTestMinimumThreshold::Start() {
    Owner().Require<Image>().SetAlphaHitThreshold(0.5f);
}

void LayoutWidthController::Describe(TypeBuilder<LayoutWidthController>& type) {
    type.Field("_rootRect", &LayoutWidthController::_rootRect)
        .Field("_useWidth", &LayoutWidthController::_useWidth)
        .Field("_useHeight", &LayoutWidthController::_useHeight);
}

void LayoutWidthController::Awake() {
    // Fetched first, because ReDraw uses the layout element without a check.
    _layoutElement = Owner().GetOrAdd<LayoutElement>();
    ReDraw();
}

void LayoutWidthController::ReDraw() {
    // Without a source rectangle nothing is written, and the element keeps the sizes it has.
    if (!_rootRect) return;
    if (_useHeight) _layoutElement->SetPreferredHeight(_rootRect->Height());
    if (_useWidth) _layoutElement->SetPreferredWidth(_rootRect->Width());
}

void DragAndDropRect::Describe(TypeBuilder<DragAndDropRect>& type) {
    type.Field("SelectEvent", &DragAndDropRect::_onSelect).Field("Drop", &DragAndDropRect::_onDrop);
}

void DragAndDropRect::OnInitializePotentialDrag(PointerEventData& event) {
    event.UseDragThreshold = false;  // or it would trail the pointer by the threshold
    _onSelect();
    SelectEvent(Owner());
}

void DragAndDropRect::OnDrag(PointerEventData& event) {
    // By world units, which are the screen's: a step of the local position would lag behind the pointer, or run
    // ahead of it, under a scaled parent.
    Owner().SetPosition(Owner().Position() + Vec3(event.Delta, 0));
}

void DragAndDropRect::OnDrop(PointerEventData&) {
    _onDrop();
    Drop(Owner());
}

void SliderGradientFill::Describe(TypeBuilder<SliderGradientFill>& type) {
    type.Field("gradient", &SliderGradientFill::_gradient);
}

void SliderGradientFill::Start() {
    _slider = Owner().Require<Slider>();
    if (_slider->FillRect()) _fillImage = _slider->FillRect()->Owner().Require<Image>();
}

void SliderGradientFill::Update() {
    if (_gradient.empty() || !_slider || !_fillImage) return;
    // With 3 colours and the slider at 0.75, place is 1.5, which mixes colours 1 and 2 half and
    // half. At the maximum, place is 2 and both roundings give 2, so the index stays inside the
    // list; a single colour gives 0 throughout.
    const float place = _slider->NormalizedValue() * static_cast<float>(_gradient.size() - 1);
    const Color color = Lerp(_gradient[FloorToInt(place)], _gradient[CeilToInt(place)], place - std::floor(place));
    _fillImage->SetColor(color);
}

void ClickSound::Describe(TypeBuilder<ClickSound>& type) {
    type.Field("_item", &ClickSound::_item).Field("_itemOff", &ClickSound::_itemOff);
}

void ClickSound::OnPointerClick(PointerEventData& event) {
    const auto* control = Owner().Get<Selectable>();
    const AudioManager* audio = AudioManager::Ref();
    // A disabled control stays silent, but an object with no control at all still plays its sound.
    // Only the left button counts.
    if (!audio || !_item.HasValue() || event.Button != EPointerButton::Left || (control && !control->Interactable()))
        return;
    const auto* toggle = Owner().Get<Toggle>();
    const bool turnedOff = toggle && !toggle->IsOn() && _itemOff.HasValue();
    (turnedOff ? _itemOff : _item).PlayOneShot(audio->UIAudioSource(), this);
}

void Spin::Describe(TypeBuilder<Spin>& type) {
    type.Field("turnsPerSecond", &Spin::_turnsPerSecond);
}

void Spin::Update() {
    // The angle comes from the clock and is not added up from frame to frame, so uneven frames
    // cause no drift, and the unscaled clock keeps it turning while game time stands still. At
    // half a turn per second, 3.5 seconds make 1.75 turns, which wrap to 0.75 and give -270
    // degrees.
    Owner().SetLocalRotation(Euler(0, 0, -360 * Repeat(Time::UnscaledNow() * _turnsPerSecond, 1)));
}

}  // namespace ui
