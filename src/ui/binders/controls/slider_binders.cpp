/*
 * Binds numbers and flags to a slider's value or to the ends of its range, and a value with its
 * pending change to a pair of bars. The plain binders share one listener that turns the slider's
 * float into the bound type, and each adds a Show for the other direction. The property bar only
 * reads: Bind passes the bound DeltaProp to DoBind, which draws it through ApplyDeltaProp, once or
 * at each step of a glide. That method sets bars, colour and labels from one value, so they agree
 * at every step.
 */
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/text.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "ui/binders/controls/two_way_binder.h"
#include "ui/binding/delta_prop.h"

namespace ui {
namespace {

/// Writes the slider's value back as a `Value`; what it shows on the slider is up to the derived class.
template <class Value>
class SliderValueBinder : public TwoWayBinder<Value, Slider, "_slider"> {
    void Listen() override {
        this->_target->ValueChanged.Connect(this, [this](float value) {
            // A flag turns true only above the middle, so exactly 0.5 writes false; a whole number
            // loses its fraction, so 2.9 writes 2.
            if constexpr (std::is_same_v<Value, bool>) {
                this->Write(value > 0.5f);
            } else {
                this->Write(std::is_same_v<Value, int> ? Truncate(value) : value);
            }
        });
    }
};

class SliderBinder final : public GlidingBinder<SliderValueBinder<float>> {
public:
    static void Describe(TypeBuilder<SliderBinder>& type) {
        type.Base<GlidingBinder>().Callable("Test", &SliderBinder::Test).With(ExposeMethodAttribute{});
    }

    /// For a look in the content tools: a value from 0 to 1.
    void Test() { Show(Random::Value()); }

private:
    void Show(const float& value) override {
        // The same value bound again lets a running glide finish instead of starting it anew.
        // Without the IsGliding test a first bind of 0 would be skipped, since _wanted starts at
        // 0, and the slider would keep whatever value it had.
        if (std::exchange(_wanted, value) == value && IsGliding()) return;
        // Starts from where the slider stands now, so a new value that comes in mid-glide causes
        // no jump.
        GlideTo(_target->Value(), value, [this](float now) { _target->SetValue(now); });
    }

    float _wanted = 0;
};

/// From the second bind on, a change that the bind makes comes back to the view model.
class SliderBooleanBinder final : public SliderValueBinder<bool> {
    bool NeedsSetter() const override { return true; }
    bool PassesBack(bool init) const override { return !init; }
    // 1 and 0 lie on either side of the 0.5 that the listener tests, so a shown flag reads back as
    // itself.
    void Show(const bool& value) override { _target->SetValue(value ? 1 : 0); }
};

class SliderInt32Binder final : public SliderValueBinder<int> {
public:
    static void Describe(TypeBuilder<SliderInt32Binder>& type) {
        type.Base<SliderValueBinder<int>>().Field("_readonly", &SliderInt32Binder::_readonly);
    }

private:
    bool NeedsSetter() const override { return true; }
    bool PassesBack(bool init) const override { return !init; }
    void Show(const int& value) override {
        // Compared as floats: a slider left at 2.6 is moved to a bound 2, while one already at 2
        // is not set again.
        if (_target->Value() != static_cast<float>(value)) _target->SetValue(static_cast<float>(value));
    }
};

class SliderMaxValueBinder final : public SliderValueBinder<float> {
    // The bound number becomes the upper end of the range and is not set as the slider's value.
    void Show(const float& value) override { _target->SetMaxValue(value); }
};

class SliderMaxValueInt32Binder final : public SliderValueBinder<int> {
public:
    static void Describe(TypeBuilder<SliderMaxValueInt32Binder>& type) {
        type.Base<SliderValueBinder<int>>().Field("_readonly", &SliderMaxValueInt32Binder::_readonly);
    }

private:
    void Show(const int& value) override { _target->SetMaxValue(static_cast<float>(value)); }
};

class SliderMinValueInt32Binder final : public SliderValueBinder<int> {
    void Show(const int& value) override { _target->SetMinValue(static_cast<float>(value)); }
};

/// A value and its pending change on two bars, one over the other: the lesser on top, the greater below in the colour
/// of a gain or a loss.
class PropertyBarSliderBinder final : public GlidingBinder<TargetBinder<DeltaProp, Slider, "_sliderTop">, false> {
public:
    static void Describe(TypeBuilder<PropertyBarSliderBinder>& type) {
        using Self = PropertyBarSliderBinder;
        type.Base<GlidingBinder>()
            .Field("_sliderBottom", &Self::_sliderBottom)
            .With(WillFindAttribute("Will find in children"))
            .Field("_sliderMax", &Self::_sliderMax)
            .Field("_sliderBottomFill", &Self::_sliderBottomFill)
            .Field("_revertBars", &Self::_revertBars)
            .Field("_labelCurValue", &Self::_labelCurValue)
            .Field("_labelMinMax", &Self::_labelMinMax)
            .Field("_labelValue", &Self::_labelValue)
            .Field("_labelDelta", &Self::_labelDelta)
            .Field("_pointDigits", &Self::_pointDigits)
            .Field("_colorMore", &Self::_colorMore)
            .Field("_colorLess", &Self::_colorLess)
            .Callable("Test", &Self::Test)
            .With(ExposeMethodAttribute{});
    }

    /// For a look in the content tools: a weapon's figure that an upgrade raises.
    void Test() {
        DeltaProp sample(1000, 3200);
        sample.GlobalMaximum = sample.MaxValue = 6000;
        DoBind(sample);
    }

    void Awake() override {
        // Has to be filled before anything binds, because ApplyDeltaProp uses the bottom bar
        // unchecked; a slider that is already set is kept.
        if (!_sliderBottom) _sliderBottom = FirstInChildren<Slider>(Owner());
        GlidingBinder::Awake();
    }

private:
    void Bind(bool) override { DoBind(_getter()); }

    void DoBind(const DeltaProp& wanted) {
        // Captures a copy of the wanted value, since the glide still calls this after DoBind has
        // returned. Only Delta varies from step to step; the current value and the maxima stay as
        // bound.
        const auto show = [this, wanted](float delta) {
            DeltaProp shown = wanted;
            shown.Delta = delta;
            ApplyDeltaProp(shown);
        };
        if (!UsesTween()) return ApplyDeltaProp(wanted);
        // Draws the state without a change first, so that the bars do not show the previous value
        // until the glide's first step.
        show(0);
        GlideTo(0, wanted.Delta, show);
    }

    void ApplyDeltaProp(DeltaProp value) {
        constexpr int kMostPointDigits = 15;
        // Checked before any bar or label is touched, so a bad setting throws and leaves the
        // display as it was.
        if (_pointDigits < 0 || _pointDigits > kMostPointDigits)
            throw std::out_of_range(Format("_pointDigits {0} is not from 0 to 15", _pointDigits));
        if (value.RevertDeltas) {
            // Swaps the two ends of the change; CurValue must take NewValue() while Delta still
            // has its old sign.
            value.CurValue = value.NewValue();
            value.Delta = -value.Delta;
        }
        const float low = std::min(value.CurValue, value.NewValue()), high = std::max(value.CurValue, value.NewValue());
        // From 1000 to 3200 the top bar gets 1000 and the bottom one 3200, whose end shows beyond
        // it. With _revertBars and a maximum of 6000 the top gets 6000 - 3200 = 2800 and the
        // bottom 6000 - 1000 = 5000, so the top bar is again the shorter.
        ShowBar(*_target, value.GlobalMaximum, _revertBars ? high : low);
        ShowBar(*_sliderBottom, value.GlobalMaximum, _revertBars ? low : high);
        if (_sliderMax) {
            _sliderMax->SetMaxValue(value.GlobalMaximum);
            _sliderMax->SetValue(_revertBars ? value.GlobalMaximum - value.MaxValue : value.MaxValue);
        }
        if (_sliderBottomFill) _sliderBottomFill->SetColor(ColorOf(value));

        const float shown = Rounded(_labelCurValue ? value.CurValue : value.NewValue());
        if (_labelValue) _labelValue->SetText(ToText(shown));
        if (_labelDelta) _labelDelta->SetText(ChangeText(value));
        // With a label of its own for the change, this one reads like 3200/6000; otherwise the
        // change follows the number directly.
        if (_labelMinMax)
            _labelMinMax->SetText(_labelDelta ? Format("{0}/{1}", shown, value.MaxValue)
                                              : Format("{0}{1}", shown, ChangeText(value)));
    }

    void ShowBar(Slider& bar, float maximum, float value) const {
        // A maximum of 0 or less leaves the bar's own range alone.
        if (maximum > 0) bar.SetMaxValue(maximum);
        bar.SetValue(_revertBars ? maximum - value : value);
    }

    std::string ChangeText(const DeltaProp& value) const {
        constexpr size_t kRgbDigits = 6;
        // No change gives an empty text, which also clears a label that showed an earlier one.
        if (value.Delta == 0) return {};
        // The sign stands before the colour tag, so the tag tints the number alone. The difference
        // is rounded by itself: with no decimals, 1.4 to 2.6 shows 3 as the new value but a change
        // of 1.
        return Format("{0}<color=#{1}>{2}", (value.Delta > 0) != _revertBars ? "+" : "-",
                      ColorOf(value).ToHex().substr(0, kRgbDigits),
                      Rounded(std::abs(value.NewValue() - value.CurValue)));
    }

    // Goes by the sign of Delta alone, whatever _revertBars says; 0 counts with the losses.
    Color ColorOf(const DeltaProp& value) const { return value.Delta > 0 ? _colorMore : _colorLess; }
    float Rounded(float value) const {
        // Halves go to the even neighbour: with one decimal 2.25 becomes 22.5, then 22, then 2.2.
        // Scaling in double keeps digits that a float product would lose.
        const double scale = std::pow(10.0, _pointDigits);
        return static_cast<float>(RoundHalfEven(value * scale) / scale);
    }

    // The bottom bar is required; _sliderMax, the fill and the labels may stay unset and are then
    // skipped.
    Handle<Slider> _sliderBottom, _sliderMax;
    Handle<Graphic> _sliderBottomFill;
    Handle<Text> _labelMinMax, _labelValue, _labelDelta;
    bool _revertBars = false;     // less is more
    bool _labelCurValue = false;  // instead of the new one
    int _pointDigits = 0;
    Color _colorMore = Color::Clear(), _colorLess = Color::Clear();
};

}  // namespace

void RegisterSliderBinders(TypeRegistry& registry) {
    registry
        .Add<SliderBinder, SliderBooleanBinder, SliderInt32Binder, SliderMaxValueBinder, SliderMaxValueInt32Binder>()
        .Add<SliderMinValueInt32Binder, PropertyBarSliderBinder>();
}

}  // namespace ui
