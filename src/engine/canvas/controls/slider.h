#pragma once

#include "engine/canvas/controls/selectable.h"

namespace engine {

/// A value between two limits. It stretches its fill, and moves its handle, across their parents.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<Slider>& type);
    /// Moves the uncovered sliders that name the wheel; for the captured mouse.
    static void TurnWheel(float notches);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _min; }
    void SetMinValue(float min);
    float MaxValue() const { return _max; }
    void SetMaxValue(float max);
    /// 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const { return InverseLerp(_min, _max, _value); }
    void SetNormalizedValue(float share) { SetValue(Lerp(_min, _max, share)); }
    RectTransform* FillRect() const { return _fill; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override { event.UseDragThreshold = false; }
    void OnDrag(PointerEventData& event) override;

    /// Fires whenever the value changes, by the player or by code.
    Signal<float> ValueChanged;

private:
    void Show();

    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    bool _vertical = false;
    bool _reverse = false;
    float _wheel = 0;  // the share of the range that one notch moves it
};

/// The handle of a scroll view: as long as the share that is in view.
class Scrollbar final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    static void Describe(TypeBuilder<Scrollbar>& type);

    /// 0 at the left or bottom.
    float Value() const { return _value; }
    float Size() const { return _size; }
    /// Does not fire ValueChanged.
    void Show(float value, float size);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override { event.UseDragThreshold = false; }
    void OnDrag(PointerEventData& event) override;

    Signal<float> ValueChanged;

private:
    Handle<RectTransform> _handle;
    bool _vertical = false;
    float _value = 0;
    float _size = 1;
    float _grip = 0;  // where the handle is held, as a share of the track from the handle's low end
};

}  // namespace engine
