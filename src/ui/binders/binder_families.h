#pragma once

// What the concrete binders are built from. Files name those; code never does, so they have no headers.

#include "engine/canvas/layout/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "ui/binding/binder.h"

namespace ui {

void RegisterTextBinders(TypeRegistry& registry);
void RegisterVisibilityBinders(TypeRegistry& registry);
void RegisterGraphicBinders(TypeRegistry& registry);
void RegisterTransformBinders(TypeRegistry& registry);
void RegisterSliderBinders(TypeRegistry& registry);
void RegisterControlBinders(TypeRegistry& registry);
void RegisterCommandBinders(TypeRegistry& registry);
void RegisterRebinders(TypeRegistry& registry);
void RegisterConditionBinders(TypeRegistry& registry);

template <size_t size>
struct FieldName {
    constexpr FieldName(const char (&text)[size]) { std::copy_n(text, size, Text); }
    char Text[size];
};

/// Shows a `Value` on one `Target`: the one in its field `field`, or else its own object's.
template <class Value, class Target, FieldName field>
class TargetBinder : public ValueBinder<Value> {
public:
    static void Describe(TypeBuilder<TargetBinder>& type) {
        type.template Base<ABinder>()
            .With(BindToAttribute{&typeid(Value)})
            .Field(field.Text, &TargetBinder::_target)
            .With(WillFindAttribute("Will get from this GO"));
    }

    void Awake() override {
        if constexpr (std::is_same_v<Target, Object>) {
            if (!_target) _target = this->Owner();
        } else if constexpr (std::is_same_v<Target, RectTransform>) {
            if (!_target) _target = RectTransform::Of(this->Owner());
        } else {
            this->OwnUnlessSet(_target);
        }
        ValueBinder<Value>::Awake();
    }

protected:
    Handle<Target> _target;
};

/// The same for a flag that `_revert` turns round.
template <class Target, FieldName field>
class FlagBinder : public TargetBinder<bool, Target, field> {
public:
    static void Describe(TypeBuilder<FlagBinder>& type) {
        type.template Base<TargetBinder<bool, Target, field>>().Field("_revert", &FlagBinder::_revert);
    }

protected:
    bool Flag() const { return this->_getter() != _revert; }

    bool _revert = false;
};

/// Chooses `_true` or `_false` by a flag; only a `revertible` kind offers `_revert` to its files.
template <class Choice, class Target, FieldName field, bool revertible = false>
class ChoiceBinder : public FlagBinder<Target, field> {
public:
    static void Describe(TypeBuilder<ChoiceBinder>& type) {
        type.template Base<TargetBinder<bool, Target, field>>();
        if constexpr (revertible) type.Field("_revert", &ChoiceBinder::_revert);
        type.Field("_true", &ChoiceBinder::_true).Field("_false", &ChoiceBinder::_false);
    }

protected:
    explicit ChoiceBinder(Choice ifTrue = {}, Choice ifFalse = {}) : _true(ifTrue), _false(ifFalse) {}
    const Choice& Chosen() const { return this->Flag() ? _true : _false; }
    const Choice& IfTrue() const { return _true; }
    const Choice& IfFalse() const { return _false; }

private:
    Choice _true, _false;
};

/// The number that a file's text stands for: an enumerator of the member's type, or a number. Throws for any other.
int ParseMemberValue(const MemberReader<int>& getter, const std::string& text);

/// The base of binders of an enumeration, which is read as its whole number.
using EnumBinder = ValueBinder<int>;

/// Adds `_stateObjects`, the `Value` for each value of an enumeration, to a binder of a whole number. The content tools
/// may fill in a pair for every value where `_autoGenerateAllEnumPairs` asks them to; the game does not read it.
///     <_stateObjects><Pair EnumVal="Locked" Value="..."/></_stateObjects>
template <class T, class Binder = EnumBinder>
class ParamsEnumBinder : public Binder {
public:
    struct BindPair {
        static void Describe(TypeBuilder<BindPair>& type) {
            type.Field("EnumVal", &BindPair::EnumVal).Field("Value", &BindPair::Value);
        }

        std::string EnumVal;
        T Value{};
        int Number = 0;
    };

    static void Describe(TypeBuilder<ParamsEnumBinder>& type) {
        type.template Base<Binder>()
            .Field("_autoGenerateAllEnumPairs", &ParamsEnumBinder::_autoGenerateAllEnumPairs)
            .Field("_stateObjects", &ParamsEnumBinder::_stateObjects);
    }

    void Awake() override {
        Binder::Awake();
        for (BindPair& pair : _stateObjects) pair.Number = ParseMemberValue(this->_getter, pair.EnumVal);
    }
    /// The field that holds the pairs.
    virtual std::string_view ParamsArrayFieldName() const { return "_stateObjects"; }

protected:
    /// The values of the pairs that match the member now.
    std::vector<T> Matches() const {
        const int current = this->_getter();
        std::vector<T> values;
        for (const BindPair& pair : _stateObjects) {
            if (pair.Number == current) values.push_back(pair.Value);
        }
        return values;
    }

    bool _autoGenerateAllEnumPairs = false;
    std::vector<BindPair> _stateObjects;
};

/// Adds an optional glide to each new number. A newer number stops the glide to an older one. Only a kind that
/// `measuresFromZero` offers `_startFromZero` to its files.
template <class Binder, bool measuresFromZero = true>
class GlidingBinder : public Binder {
public:
    static void Describe(TypeBuilder<GlidingBinder>& type) {
        type.template Base<Binder>().Field("_useTween", &GlidingBinder::_useTween);
        if constexpr (measuresFromZero) type.Field("_startFromZero", &GlidingBinder::_startFromZero);
        type.Field("_tweenTime", &GlidingBinder::_tweenTime)
            .With(UnitsAttribute(UnitKind::sec))
            .Field("_tweenEaseType", &GlidingBinder::_tweenEaseType);
    }

protected:
    void GlideTo(float current, float wanted, std::function<void(float)> set) {
        constexpr float kLeastGlide = 0.001f;
        // A glide left running would go on setting its older number, and the one that ends last would stand.
        _glide.Kill();
        if (!_useTween || std::abs((_startFromZero ? 0 : current) - wanted) <= kLeastGlide) return set(wanted);
        _glide = Tween::To(this, current, wanted, _tweenTime, set).SetEase(_tweenEaseType);
    }
    bool IsGliding() const { return _glide.IsActive(); }
    bool UsesTween() const { return _useTween; }

private:
    bool _useTween = false;
    bool _startFromZero = false;  // only decides whether the way is long enough to glide
    float _tweenTime = 0;
    EEase _tweenEaseType = EEase::OutCirc;
    Tween _glide;
};

/// The first T among the children of `object` and their descendants.
template <class T>
T* FirstInChildren(const Object& object) {
    for (const Object* child : object.Children()) {
        if (T* found = child->GetInChildren<T>(true)) return found;
    }
    return nullptr;
}

}  // namespace ui
