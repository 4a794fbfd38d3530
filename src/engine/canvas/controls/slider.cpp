/*
 * Maps a value between two limits to anchors along a track, and a pointer's place on that track
 * back to a value. Drags, wheel notches and new limits reach a slider through SetValue, which
 * stores, redraws and then notifies. A scrollbar's Show only stores and draws, and its drag fires
 * the signal.
 */
#include "engine/canvas/controls/slider.h"

#include "engine/canvas/events/event_system.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

struct WheelSliders {
    std::vector<Handle<Slider>> Active;
};

/// How far along the parent of `part` a pixel lies, 0 to 1 inside it.
float ShareOfTrack(const RectTransform& part, int axis, Vec2 pixel) {
    const RectTransform& track = RectTransform::Of(*part.Owner().Parent());
    const Rect rect = track.GetRect();
    // Outside the track this falls below 0 or above 1, and the callers do not clamp it themselves.
    // The floor of 1 keeps an empty track from dividing by zero.
    return (track.ScreenToLocal(pixel).value_or(Vec2()) - rect.Min())[axis] / std::max(rect.Size()[axis], 1.0f);
}

void SpanTrack(RectTransform* part, int axis, float from, float to) {
    if (!part) return;
    Vec2 min = part->AnchorMin(), max = part->AnchorMax();
    min[axis] = from;
    max[axis] = to;
    part->SetAnchors(min, max);
}

}  // namespace

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("fill", &Slider::_fill)
        .Field("handle", &Slider::_handle)
        .Field("min", &Slider::_min)
        .Field("max", &Slider::_max)
        .Field("value", &Slider::_value)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("vertical", &Slider::_vertical)
        .Field("reverse", &Slider::_reverse)
        .Field("wheel", &Slider::_wheel);
}

void Slider::TurnWheel(float notches) {
    // Walks a copy, since a listener may enable or disable sliders and so change the list.
    for (Slider* slider : std::vector(Service<WheelSliders>().Active)) {
        if (!slider || !slider->IsUsable() || EventSystem::IsCovered(slider->Owner())) continue;
        PointerEventData event;
        event.Position = event.PressPosition = slider->Rectangle().ScreenRect().Center();
        slider->SetNormalizedValue(slider->NormalizedValue() + notches * slider->_wheel);
        EventSystem::Send(&slider->Owner(), &IPointerUpHandler::OnPointerUp, event);  // each notch is a whole drag
    }
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after rounding and clamping, so a drag from 2.1 to 2.4 on whole numbers stays at 2
    // and fires nothing.
    if (_value != before) ValueChanged(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // NaN differs even from itself, so once stored it would make SetValue fire on each call.
    if (std::isnan(value)) value = _min;
    _value = _wholeNumbers ? RoundHalfEven(value) : value;
    if (HearsPointers()) _value = Clamp(_value, _min, _max);  // a mere bar may learn its limits after its value
    Show();
}

void Slider::SetMinValue(float min) {
    _min = min;
    SetValue(_value);
}

void Slider::SetMaxValue(float max) {
    _max = max;
    SetValue(_value);
}

void Slider::OnEnable() {
    if (_wheel != 0) Service<WheelSliders>().Active.emplace_back(this);
    Show();
}

void Slider::OnDisable() {
    Selectable::OnDisable();
    std::erase_if(Service<WheelSliders>().Active, [this](Slider* slider) { return !slider || slider == this; });
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(PointerEventData& event) {
    const RectTransform* part = _handle ? _handle : _fill;
    if (!part || !Accepts(event)) return;
    const float share = ShareOfTrack(*part, _vertical, event.Position);
    SetNormalizedValue(_reverse ? 1 - share : share);
}

void Slider::Show() {
    const float at = _reverse ? 1 - NormalizedValue() : NormalizedValue();
    // Reversed, the fill grows from the far end: a share of 0.3 gives at = 0.7 and spans 0.7 to 1.
    SpanTrack(_fill, _vertical, _reverse ? at : 0, _reverse ? 1 : at);
    SpanTrack(_handle, _vertical, at, at);
}

void Scrollbar::Describe(TypeBuilder<Scrollbar>& type) {
    type.Base<Selectable>().Field("handle", &Scrollbar::_handle).Field("vertical", &Scrollbar::_vertical);
}

void Scrollbar::Show(float value, float size) {
    constexpr float kSmallestHandle = 0.06f;
    _value = Clamp01(value);
    _size = Clamp(size, kSmallestHandle, 1);
    SpanTrack(_handle, _vertical, _value * (1 - _size), _value * (1 - _size) + _size);
}

void Scrollbar::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // With value 0.5 and size 0.25 the low end is at 0.5 * 0.75 = 0.375, so a press at 0.5 grips
    // 0.125 into the handle. A press beside the handle grips its middle, which makes it jump
    // there.
    _grip = ShareOfTrack(*_handle, _vertical, event.Position) - _value * (1 - _size);
    if (_grip < 0 || _grip > _size) _grip = _size / 2;
    OnDrag(event);
}

void Scrollbar::OnDrag(PointerEventData& event) {
    // A full-size handle has no room to move, and 1 - _size would divide by zero.
    if (!Accepts(event) || _size >= 1) return;
    // Undoes Show: pointer 0.65, grip 0.125 and size 0.25 give 0.525 / 0.75 = 0.7.
    Show((ShareOfTrack(*_handle, _vertical, event.Position) - _grip) / (1 - _size), _size);
    ValueChanged(_value);
}

}  // namespace engine
