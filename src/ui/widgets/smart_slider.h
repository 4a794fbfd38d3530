#pragma once

#include "engine/canvas/controls/slider.h"
#include "ui/binding/bindable_behaviour.h"

namespace ui {

/// The view model of a count that is chosen with a slider, step buttons or typed digits.
class SmartSlider final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<SmartSlider>& type);

    void Init(uint64_t maxValue, uint64_t minValue, uint64_t currentValue);
    uint64_t Value() const { return _value; }
    /// Without limits, event or rebind.
    void SetValue(uint64_t value) { _value = value; }
    void SetupValue(uint64_t value);
    uint64_t MaxValue() const { return _maxValue; }
    bool CanIncrease() const { return _value < _maxValue; }
    bool CanDecrease() const { return _minValie < _value; }
    void Increase();
    void Decrease();

    void Update() override;

    /// The new value, and the change.
    Signal<uint64_t, int64_t, SmartSlider&> OnValueChanged;

private:
    Handle<Slider> _slider;
    uint64_t _value = 0, _minValie = 0, _maxValue = 0;
    bool _isDirty = false;  // a slider that is writing takes no rebind, so it gets another in the next update
};

}  // namespace ui
