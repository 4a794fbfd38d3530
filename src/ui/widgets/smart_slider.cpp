/*
 * Holds a whole number within limits and offers it to bindings as a slider position, as text and
 * as step commands. Those routes meet in SetupValue, which limits the number, signals a change and
 * rebinds. Init has to come first, since with both limits still at 0 SetupValue turns every number
 * into 0.
 */
#include "ui/widgets/smart_slider.h"

#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/types/type_builder.h"

namespace ui {

void SmartSlider::Describe(TypeBuilder<SmartSlider>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_slider", &SmartSlider::_slider)
        .Bindable(
            "SliderProgress", [](const SmartSlider& self) { return static_cast<float>(self._value); },
            [](SmartSlider& self, float value) { self.SetupValue(Truncate<uint64_t>(value)); })
        .Bindable(
            "ValueText", [](const SmartSlider& self) { return ToText(self._value); },
            [](SmartSlider& self, std::string_view text) { self.SetupValue(Parse<uint64_t>(text)); })
        .Bindable("MaxValueText", [](const SmartSlider& self) { return ToText(self._maxValue); })
        .Bindable("CanIncrease", &SmartSlider::CanIncrease)
        .Bindable("CanDecrease", &SmartSlider::CanDecrease)
        .Callable("Increase", &SmartSlider::Increase)
        .Callable("Decrease", &SmartSlider::Decrease);
}

void SmartSlider::Init(uint64_t maxValue, uint64_t minValue, uint64_t currentValue) {
    if (!_slider) _slider = Owner().GetInChildren<Slider>(true);
    _slider->SetMinValue(static_cast<float>(minValue));
    _slider->SetMaxValue(static_cast<float>(maxValue));
    // Stored before SetupValue, which measures the number against them.
    _minValie = minValue;
    _maxValue = maxValue;
    SetupValue(currentValue);
    MakeBindReadyAndRebindAll();
}

void SmartSlider::SetupValue(uint64_t value) {
    // With limits 1 and 10, 15 becomes 10 and 0 becomes 1.
    const uint64_t before = std::exchange(_value, std::max(_minValie, std::min(_maxValue, value)));
    if (_value != before) {
        // The unsigned difference wraps and the cast restores its sign: from 3 to 1 gives -2.
        OnValueChanged(_value, static_cast<int64_t>(_value - before), *this);
        _isDirty = true;
    }
    RebindAll();
}

void SmartSlider::Increase() {
    if (CanIncrease()) SetupValue(_value + 1);
}

void SmartSlider::Decrease() {
    // Without the check, 0 - 1 would wrap to the largest number and be limited to the maximum.
    if (CanDecrease()) SetupValue(_value - 1);
}

void SmartSlider::Update() {
    // The flag is cleared before the rebind, so a change made during it asks for another.
    if (std::exchange(_isDirty, false)) RebindAll();
}

}  // namespace ui
