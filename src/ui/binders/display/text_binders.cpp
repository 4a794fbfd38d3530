#include "engine/canvas/text/text.h"
#include "engine/random.h"
#include "engine/text/strings.h"
#include "framework/text/mut_string.h"
#include "gamedata/economy/price.h"
#include "ui/binders/binder_families.h"

namespace ui {
namespace {

constexpr int kDefaultDigitRoom = 7;

template <class Value>
using LabelBinder = TargetBinder<Value, Text, "_label">;

/// A number, or a placeholder for 0.
template <class Number>
class NumberTextBinder : public LabelBinder<Number> {
public:
    using Shown = Number;

    static void Describe(TypeBuilder<NumberTextBinder>& type) {
        type.template Base<LabelBinder<Number>>()
            .Field("_mutStringCapacity", &NumberTextBinder::_mutStringCapacity)
            .Field(std::is_integral_v<Number> ? "_stringMinSize" : "_pointDigits", &NumberTextBinder::_digits)
            .Field("_zeroPlaceholder", &NumberTextBinder::_zeroPlaceholder);
    }

    void Awake() override {
        _mutString = MutString(_mutStringCapacity);
        // The base takes the own label when none is set, as SetLabel would, for every binder that has a target.
        LabelBinder<Number>::Awake();
    }

protected:
    void Bind(bool init) override {
        const Number value = this->_getter();
        if (value == _value && !init) return;
        // A count left running would go on writing, and the one that ends last would leave a stale figure.
        _count.Kill();
        if (value == 0 && !_zeroPlaceholder.empty()) {
            _value = 0;
            return this->_target->SetText(_zeroPlaceholder);
        }
        DoBind(value);
    }
    /// Shows a new value; a whole number may count to it.
    virtual void DoBind(Number newValue) { ApplyVal(_value = newValue); }

    void ApplyVal(Number value) {
        _mutString.Clear();
        Write(value);
        MutStringExtensions::Draw(_mutString, *this->_target);
    }
    /// Appends the value to the buffer.
    virtual void Write(Number value) { _mutString.AppendValue(value, _digits); }

    MutString _mutString;  // made once, at creation

    Number _value = 0;
    Tween _count;

private:
    int _mutStringCapacity = kDefaultDigitRoom;
    int _digits = std::is_integral_v<Number> ? 0 : 2;  // the least number of them, or those after the point
    std::string _zeroPlaceholder;
};

using ATextInt32Binder = NumberTextBinder<int>;
using ATextSingleBinder = NumberTextBinder<float>;

/// A whole number, which may count to each new value.
class TextProInt32Binder : public ATextInt32Binder {
public:
    static void Describe(TypeBuilder<TextProInt32Binder>& type) {
        type.Base<ATextInt32Binder>()
            .Field("_useTween", &TextProInt32Binder::_useTween)
            .Field("_startFromZero", &TextProInt32Binder::_startFromZero)
            .Field("_tweenTimeOnGrow", &TextProInt32Binder::_tweenTimeOnGrow)
            .With(UnitsAttribute(UnitKind::sec))
            .Field("_tweenTimeOnFall", &TextProInt32Binder::_tweenTimeOnFall)
            .With(UnitsAttribute(UnitKind::sec))
            .Field("_tweenEaseType", &TextProInt32Binder::_tweenEaseType)
            .Callable("Test", &TextProInt32Binder::Test)
            .With(ExposeMethodAttribute{});
    }

    /// For a look at the label in the editor: a number from 0 to 99.
    void Test() { DoBind(Random::Range(0, 100)); }

    void OnEnable() override {
        _count.Kill();
        try {
            ApplyVal(_value = _getter());  // so that it does not count up from what it showed last time
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): its view model may not be filled yet
        }
        ABinder::OnEnable();
    }

private:
    void DoBind(int to) override {
        const int from = _startFromZero ? 0 : _value;
        _value = to;
        if (!_useTween || from == to) return ApplyVal(to);
        _count = Tween::To(this, from, to, from < to ? _tweenTimeOnGrow : _tweenTimeOnFall, [this](int shown) {
                     ApplyVal(shown);
                 }).SetEase(_tweenEaseType);
    }

    bool _useTween = false;
    bool _startFromZero = false;
    float _tweenTimeOnGrow = 1.5f;
    float _tweenTimeOnFall = 0.5f;
    EEase _tweenEaseType = EEase::OutCirc;
};

class TextProSingleBinder : public ATextSingleBinder {};

/// The number between a prefix and a postfix; either is left out whole where it finds no room.
template <class Plain>
class AffixedNumberBinder : public Plain {
protected:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<Plain>().Field("_prefix", &Self::_prefix).Field("_postfix", &Self::_postfix);
    }

    std::string _prefix, _postfix;

private:
    void Write(typename Plain::Shown value) override {
        this->_mutString.AppendValue(_prefix);
        Plain::Write(value);
        this->_mutString.AppendValue(_postfix);
    }
};

class TextProInt32BinderExt final : public AffixedNumberBinder<TextProInt32Binder> {
public:
    static void Describe(TypeBuilder<TextProInt32BinderExt>& type) { AffixedNumberBinder::Describe(type); }
};
class TextProSingleBinderExt final : public AffixedNumberBinder<TextProSingleBinder> {
public:
    static void Describe(TypeBuilder<TextProSingleBinderExt>& type) { AffixedNumberBinder::Describe(type); }
};

/// Two whole numbers on two labels.
class PropertyBarTextProInt32Binder final : public TargetBinder<std::pair<int, int>, Text, "_textTop"> {
public:
    static void Describe(TypeBuilder<PropertyBarTextProInt32Binder>& type) {
        type.Base<TargetBinder>()
            .Field("_textBottom", &PropertyBarTextProInt32Binder::_textBottom)
            .With(WillFindAttribute("Will find in children"))
            .Field("_mutStringCapacity", &PropertyBarTextProInt32Binder::_mutStringCapacity)
            .Field("_stringMinSize", &PropertyBarTextProInt32Binder::_stringMinSize)
            .Field("_zeroPlaceholder", &PropertyBarTextProInt32Binder::_zeroPlaceholder);
    }

    void Awake() override {
        _mutStringTop = _mutStringBottom = MutString(_mutStringCapacity);
        if (!_textBottom) _textBottom = FirstInChildren<Text>(Owner());
        TargetBinder::Awake();
    }

private:
    void Bind(bool) override {
        const auto [top, bottom] = _getter();
        Show(*_target, _mutStringTop, top);
        Show(*_textBottom, _mutStringBottom, bottom);
    }
    void Show(Text& label, MutString& text, int value) const {
        if (value == 0 && !_zeroPlaceholder.empty()) return label.SetText(_zeroPlaceholder);
        text.SetValue(value, _stringMinSize);
        MutStringExtensions::Draw(text, label);
    }

    Handle<Text> _textBottom;
    int _mutStringCapacity = kDefaultDigitRoom;
    MutString _mutStringTop, _mutStringBottom;  // made once, at creation
    int _stringMinSize = 0;
    std::string _zeroPlaceholder;
};

/// An amount after the icon of its currency.
// No text binder of the framework reads a price, and a price shown as its bare amount would not say which money.
class PriceBinder final : public LabelBinder<Price> {
    void Bind(bool) override {
        const Price price = _getter();
        _target->SetText(Format(R"(<sprite="currency" name="{0}"> {1:N0})",
                                ECurrencyExtensions::GetLocalizationKey(price.Currency), price.Amount));
    }
};

std::string Translated(const std::string& key) {
    return key.empty() ? key : Text::Localize(key);
}

class TextProBinder : public LabelBinder<std::string> {
public:
    static void Describe(TypeBuilder<TextProBinder>& type) {
        type.Base<TargetBinder>().Field("_makeUpperCase", &TextProBinder::_makeUpperCase);
    }

protected:
    void Bind(bool init) override {
        std::string text = _getter();
        if (!init && text == _value) return;
        _value = std::move(text);
        Show("", _value, "");
    }
    void Show(const std::string& prefix, const std::string& text, const std::string& postfix) {
        _target->SetText(prefix + (_makeUpperCase ? ToUpper(text) : text) + postfix);
    }

private:
    bool _makeUpperCase = false;
    std::string _value;  // as last bound
};

/// Writes every bind, changed or not, between its prefix and postfix.
class TextProBinderExt final : public TextProBinder {
public:
    static void Describe(TypeBuilder<TextProBinderExt>& type) {
        type.Base<TextProBinder>()
            .Field("_prefix", &TextProBinderExt::_prefix)
            .Field("_postfix", &TextProBinderExt::_postfix);
    }

private:
    void Bind(bool) override { Show(_prefix, _getter(), _postfix); }

    std::string _prefix, _postfix;
};

/// Translates the member's text (`Post`), or the text parameter that the member is called with (`Pre`).
class TextProL10nBinder : public TextProBinder, public IL10nBinder {
public:
    enum class TypeTranslate : int32_t { Pre, Post };

    static void Describe(TypeBuilder<TextProL10nBinder>& type) {
        type.Base<TextProBinder>().Field("_translateBy", &TextProL10nBinder::_translateBy);
    }

    std::vector<std::string> TextKeys() const override {
        return _translateBy == TypeTranslate::Pre ? std::vector{Params()} : std::vector<std::string>();
    }

protected:
    std::string Body() const {
        if (_translateBy == TypeTranslate::Post) return Translated(_getter());
        const std::vector<ValueShape>& parameters = _getter.Found().Method().Parameters;
        if (parameters.empty() || parameters[0].Kind != EValueKind::Text) return {};
        return MemberReader<std::string>{_getter.Found().With(Translated(Params()))}();
    }

private:
    void Bind(bool) override { Show("", Body(), ""); }

    TypeTranslate _translateBy = TypeTranslate::Post;
};

/// The same between a prefix and a postfix, each translated unless told otherwise.
class TextProL10nBinderExt final : public TextProL10nBinder {
public:
    static void Describe(TypeBuilder<TextProL10nBinderExt>& type) {
        using Self = TextProL10nBinderExt;
        type.Base<TextProL10nBinder>()
            .Field("_localizePrefix", &Self::_localizePrefix)
            .Field("_prefix", &Self::_prefix)
            .Field("_localizePostfix", &Self::_localizePostfix)
            .Field("_postfix", &Self::_postfix);
    }

private:
    void Bind(bool) override {
        Show(_localizePrefix ? Translated(_prefix) : _prefix, Body(),
             _localizePostfix ? Translated(_postfix) : _postfix);
    }

    bool _localizePrefix = true;
    std::string _prefix;
    bool _localizePostfix = true;
    std::string _postfix;
};

/// Shows the translation of the key that its member gives.
class TextProL10nKeyBinder final : public TextProBinder, public IL10nBinder {
    void Bind(bool) override { _target->SetText(Translated(_getter())); }
};

/// Fills a template with the member's parameters. Where it has no template, the label's own text serves.
class TemplateTextBinder : public LabelBinder<TextParams> {
public:
    void Awake() override {
        TargetBinder::Awake();
        if (!_fallBackTemplateText) _fallBackTemplateText = _target->GetText();
    }
    void OnCopied(const Component& original, const CopyMap&) override {
        _fallBackTemplateText = static_cast<const TemplateTextBinder&>(original)._fallBackTemplateText;
    }

protected:
    const std::string& FallBackTemplateText() const { return _fallBackTemplateText.value(); }

private:
    /// The template of this bind.
    virtual const std::string& Template() = 0;

    void Bind(bool) override {
        const std::string& pattern = Template();
        TextParams params = _getter();
        // The HUD asks again every few frames, mostly for the same values, which would only write the text it shows.
        if (_written && _written->Pattern == pattern && _written->Params == params && _target->TextKey().empty() &&
            _target->GetText() == _written->Text)
            return;
        std::string text = FormatParams(pattern, params);
        _target->SetText(text);
        _written = Written{pattern, std::move(params), std::move(text)};
    }

    struct Written {
        std::string Pattern;
        TextParams Params;
        std::string Text;
    };

    std::optional<std::string> _fallBackTemplateText;
    std::optional<Written> _written;  // by the last bind
};

class TextProParamsBinder final : public TemplateTextBinder {
public:
    static void Describe(TypeBuilder<TextProParamsBinder>& type) {
        type.Base<TemplateTextBinder>().Field("_templateText", &TextProParamsBinder::_templateText);
    }

private:
    const std::string& Template() override {
        if (_templateText.empty()) _templateText = FallBackTemplateText();
        return _templateText;
    }

    std::string _templateText;
};

/// Its template is the translation of its key, or the label's own text where the key has none.
class TextProL10nParamsBinder : public TemplateTextBinder, public IL10nBinder {
public:
    static void Describe(TypeBuilder<TextProL10nParamsBinder>& type) {
        type.Base<TemplateTextBinder>().Field("_key", &TextProL10nParamsBinder::_key);
    }

    std::vector<std::string> TextKeys() const override { return {_key}; }

private:
    const std::string& Template() override {
        _templateText = Text::Localize(_key);
        if (_templateText == _key) _templateText = FallBackTemplateText();
        if (_templateText.empty()) throw std::invalid_argument("The template of " + _key + " is empty");
        return _templateText;
    }

    std::string _key;
    std::string _templateText;  // of the last bind
};

class TextProL10nInt32ParamBinder final : public TextProL10nParamsBinder {};
class TextProL10nSingleParamBinder final : public TextProL10nParamsBinder {};
class TextProL10nStringParamBinder final : public TextProL10nParamsBinder {};

}  // namespace

void RegisterTextBinders(TypeRegistry& registry) {
    registry.Add<PriceBinder, TextProInt32Binder, TextProInt32BinderExt, TextProSingleBinder, TextProSingleBinderExt>()
        .Add<PropertyBarTextProInt32Binder, TextProBinder, TextProBinderExt, TextProParamsBinder>()
        .Add<TextProL10nKeyBinder, TextProL10nBinder, TextProL10nBinderExt, TextProL10nParamsBinder>()
        .Add<TextProL10nInt32ParamBinder, TextProL10nSingleParamBinder, TextProL10nStringParamBinder>();
}

}  // namespace ui
