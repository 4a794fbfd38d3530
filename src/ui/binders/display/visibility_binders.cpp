/*
 * Turns a bound value into which objects are shown or which components are enabled. In the classes
 * built on SwitchBinder a bind asks Holds about the value, then gives `_true` the answer and
 * `_false` the opposite; the others pick entries by text, index or enum match, or pass on a flag.
 * A binder that may hide its own object needs ListenWhileHidden to stay attached, or it would not
 * hear the value that shows it again; SwitchBinder and GameObjectEnumBinder check for that in
 * Awake. Their lists must be filled before Awake, which already searches them.
 */
#include <unordered_map>
#include <unordered_set>

#include "engine/lifetime/scope_exit.h"
#include "engine/physics/collider.h"
#include "framework/util/compare_type.h"
#include "ui/binders/binder_families.h"

namespace ui {
namespace {

using ObjectList = std::vector<Handle<Object>>;

void SetEachActive(const ObjectList& objects, bool active) {
    for (Object* object : objects) {
        if (object) object->SetActive(active);
    }
}

/// Shows one set of objects while a test of the member holds, and another while it doesn't.
template <class Value>
class SwitchBinder : public ValueBinder<Value> {
public:
    static void Describe(TypeBuilder<SwitchBinder>& type) {
        type.template Base<ABinder>().With(BindToAttribute{&typeid(Value)});
    }

    void Awake() override {
        ValueBinder<Value>::Awake();
        // Comes before the hiding and the search below, so that an own object filled in by default
        // is treated just like one that was listed.
        if (OwnByDefault() && _true.empty() && _false.empty()) _true.emplace_back(this->Owner());
        if (_disableObjectsOnAwake && !(HidesOnlyWhenEnabled() && !this->Enabled())) {
            SetEachActive(_true, false);
            SetEachActive(_false, false);
        }
        // Last, since ListenWhileHidden may bind at once and the hiding above would undo that
        // bind. If the own object was just hidden, it only attaches, and the first bind waits for
        // the source.
        Object* own = &this->Owner();
        if (std::count(_true.begin(), _true.end(), own) + std::count(_false.begin(), _false.end(), own) > 0)
            this->ListenWhileHidden();
    }

protected:
    virtual bool Holds(const Value& value) const = 0;
    /// Whether it shows and hides its own object when given none.
    virtual bool OwnByDefault() const { return false; }
    /// Whether a disabled binder leaves its objects as they are at creation.
    virtual bool HidesOnlyWhenEnabled() const { return false; }

    /// Each class names its objects its own way.
    template <class Self>
    static void DescribeObjects(TypeBuilder<Self>& type, const char* ifTrue, const char* ifFalse) {
        type.Field(ifTrue, &Self::_true);
        // With no name for it `_false` stays empty, and its half of Bind does nothing.
        if (ifFalse) type.Field(ifFalse, &Self::_false);
    }
    template <class Self>
    static void DescribeHiding(TypeBuilder<Self>& type) {
        type.Field("_disableObjectsOnAwake", &Self::_disableObjectsOnAwake);
    }

    ObjectList _true, _false;
    bool _disableObjectsOnAwake = false;

private:
    void Bind(bool) override {
        const bool holds = Holds(this->_getter());
        SetEachActive(_true, holds);
        // Goes last, so an object in both lists follows this one: it ends hidden while the test
        // holds.
        SetEachActive(_false, !holds);
    }
};

class GameObjectEnableBinder final : public SwitchBinder<bool> {
public:
    static void Describe(TypeBuilder<GameObjectEnableBinder>& type) {
        type.Base<SwitchBinder>();
        DescribeObjects(type, "_gameObject", nullptr);
        DescribeHiding(type);
        type.Field("_revert", &GameObjectEnableBinder::_revert);
    }

private:
    bool OwnByDefault() const override { return true; }
    bool HidesOnlyWhenEnabled() const override { return true; }
    // `_revert` turns the answer round: true against false holds, true against true does not.
    bool Holds(const bool& value) const override { return value != _revert; }

    bool _revert = false;
};

/// Shows `_true` while the member is true and `_false` while it is not.
template <int kind>
class FlagSwitchBinder : public SwitchBinder<bool> {
public:
    static void Describe(TypeBuilder<FlagSwitchBinder>& type) {
        type.template Base<SwitchBinder>();
        DescribeHiding(type);
        DescribeObjects(type, "_true", "_false");
    }

private:
    bool Holds(const bool& value) const override { return value; }
};

class GameObjectBooleanBinder final : public FlagSwitchBinder<0> {};
class GameObjectsBooleanBinder final : public FlagSwitchBinder<1> {};

template <class Number, bool Enables, class Comparison = ECompareType>
class ThresholdBinder : public SwitchBinder<Number> {
public:
    static void Describe(TypeBuilder<ThresholdBinder>& type) {
        type.template Base<SwitchBinder<Number>>();
        // The enabling kinds show one list of objects, the boolean kinds one list while it holds and one while not.
        if constexpr (Enables) ThresholdBinder::DescribeObjects(type, "_gameObjects", nullptr);
        type.Field("_compareType", &ThresholdBinder::_compareType)
            .Field("_targetValue", &ThresholdBinder::_targetValue);
        if constexpr (!Enables) ThresholdBinder::DescribeObjects(type, "_true", "_false");
        ThresholdBinder::DescribeHiding(type);
    }

protected:
    bool Holds(const Number& value) const override {
        // The cast keeps the number, so any enum given as Comparison must number its values as
        // ECompareType does. The member's value is the left side and `_targetValue` the right.
        return ECompareTypeExtensions::Compare(static_cast<ECompareType>(_compareType), value, _targetValue);
    }

    Comparison _compareType = Comparison::Equal;
    Number _targetValue = 0;
};

class GameObjectsBooleanByIntBinder final : public ThresholdBinder<int, false> {};
class GameObjectsBooleanBySingleBinder final : public ThresholdBinder<float, false> {};
class GameObjectsEnableByIntBinder final : public ThresholdBinder<int, true> {
    // `Enables` only chooses the described fields. Falling back on the own object is asked for
    // separately, here, and a new enabling kind has to do the same.
    bool OwnByDefault() const override { return true; }
};
enum class ESingleCompareType : int32_t { Equal, NotEqual, MoreThan, LessThan };

/// Knows only the first four comparisons; any other value hides its objects.
class GameObjectsEnableBySingleBinder final : public ThresholdBinder<float, true, ESingleCompareType> {
public:
    using ECompareType = ESingleCompareType;

private:
    bool OwnByDefault() const override { return true; }
    // Here ECompareType is the alias for the four-value enum. The range is checked first, so a
    // stored 4 never reaches the base, where the cast would take it for a further comparison.
    bool Holds(const float& value) const override {
        return _compareType >= ECompareType::Equal && _compareType <= ECompareType::LessThan &&
               ThresholdBinder::Holds(value);
    }
};

class GameObjectStringBinder final : public SwitchBinder<std::string> {
public:
    static void Describe(TypeBuilder<GameObjectStringBinder>& type) {
        type.Base<SwitchBinder>().Field("_comparison", &GameObjectStringBinder::_comparison);
        // DescribeHiding is not called, so `_disableObjectsOnAwake` keeps its false and the
        // objects stay as they are until the first bind.
        DescribeObjects(type, "_equals", "_notEquals");
    }

private:
    bool Holds(const std::string& value) const override { return value == _comparison; }

    std::string _comparison;
};

class StringEqualBinder final : public ValueBinder<std::string> {
public:
    struct StringBindingPair {
        static void Describe(TypeBuilder<StringBindingPair>& type) {
            type.Field("Str", &StringBindingPair::Str).Field("Obj", &StringBindingPair::Obj);
        }
        std::string Str;
        Handle<Object> Obj;
    };

    static void Describe(TypeBuilder<StringEqualBinder>& type) {
        type.Base<ABinder>().Field("_binds", &StringEqualBinder::_binds);
    }

private:
    // Shows at most one object. Each match replaces `latest`, so with two pairs of the same Str
    // the last one wins and the earlier object is left as it was; a last match without an object
    // shows nothing.
    void Bind(bool) override {
        const std::string value = _getter();
        Object* latest = nullptr;
        for (const StringBindingPair& pair : _binds) {
            if (pair.Str == value) {
                latest = pair.Obj.Get();
            } else if (pair.Obj) {
                pair.Obj->SetActive(false);
            }
        }
        // Waits for the end of the walk, since the same object may also stand in a pair that does
        // not match, which hides it.
        if (latest) latest->SetActive(true);
    }

    std::vector<StringBindingPair> _binds;
};

/// Shows the object whose index is the member's value.
class GameObjectStateBinder final : public ValueBinder<int> {
public:
    static void Describe(TypeBuilder<GameObjectStateBinder>& type) {
        type.Base<ABinder>()
            .With(BindToAttribute{&typeid(int)})
            .Field("_stateObjects", &GameObjectStateBinder::_stateObjects);
    }

    void Awake() override {
        constexpr size_t kUsualStates = 4;
        _newStates.reserve(kUsualStates);
        ValueBinder::Awake();
    }

private:
    /// An object listed at several states is shown while any of them holds.
    void Bind(bool) override {
        const int state = _getter();
        _newStates.clear();
        // Every object starts at false, then any matching index turns it true. With the list A, B,
        // A and state 2, index 0 leaves A false and index 2 makes it true, so A is shown and B
        // hidden; a state outside the list hides all.
        for (const Object* object : _stateObjects) {
            if (object) _newStates[object] = false;
        }
        for (int index = 0; index < std::ssize(_stateObjects); ++index) {
            if (const Object* object = _stateObjects[index]) _newStates[object] |= state == index;
        }
        for (Object* object : _stateObjects) {
            if (object && object->ActiveSelf() != _newStates[object]) object->SetActive(_newStates[object]);
        }
    }

    ObjectList _stateObjects;
    std::unordered_map<const Object*, bool> _newStates;  // of one bind
};

/// Shows `True` of the pair whose index is the member's value, and `False` of the others.
class GameObjectStatePairBinder final : public ValueBinder<int> {
public:
    struct StatePair {
        static void Describe(TypeBuilder<StatePair>& type) {
            type.Field("True", &StatePair::True).Field("False", &StatePair::False);
        }
        /// The shown object first, then the hidden one: an object that is both ends hidden.
        void Show(bool state) const {
            const Handle<Object>& shown = state ? True : False;
            const Handle<Object>& hidden = state ? False : True;
            if (shown && !shown->ActiveSelf()) shown->SetActive(true);
            if (hidden && hidden->ActiveSelf()) hidden->SetActive(false);
        }

        Handle<Object> True, False;
    };

    static void Describe(TypeBuilder<GameObjectStatePairBinder>& type) {
        type.Base<ABinder>().Field("_stateObjects", &GameObjectStatePairBinder::_stateObjects);
    }

private:
    void Bind(bool) override {
        const int state = _getter();
        // All pairs go back to `False` before the match is applied, so a later pair cannot undo
        // it. With pairs (A, X) and (B, X) and state 0, the first pass shows X and hides A and B,
        // then A is shown and X hidden.
        for (const StatePair& pair : _stateObjects) pair.Show(false);
        // A negative or too large state matches no pair, and all stay at `False`.
        if (state >= 0 && state < std::ssize(_stateObjects)) _stateObjects[state].Show(true);
    }

    std::vector<StatePair> _stateObjects;
};

/// An object named by several pairs is shown while any of them matches.
class GameObjectEnumBinder final : public ParamsEnumBinder<Handle<Object>> {
    void Awake() override {
        ParamsEnumBinder::Awake();
        const auto own = [this](const BindPair& pair) { return pair.Value.Get() == &Owner(); };
        // After the base Awake, since ListenWhileHidden may call Bind right away.
        if (std::any_of(_stateObjects.begin(), _stateObjects.end(), own)) ListenWhileHidden();
    }

    void Bind(bool) override {
        // Showing its own object enables this binder, which binds again inside this bind; that inner bind would empty
        // the set under the outer one, which would then hide the object it had just shown.
        if (std::exchange(_binding, true)) return;
        // Runs on every way out, an exception included; were `_binding` left true, each later bind
        // would return at once.
        const ScopeExit done([this] {
            _objectsToActivate.clear();
            _binding = false;
        });
        // All matches are gathered before anything is switched. With 1 and 2 both naming A and a
        // value of 1, deciding pair by pair would show A at the first and hide it at the second.
        for (const Handle<Object>& match : Matches()) {
            if (match) _objectsToActivate.insert(match.Get());
        }
        for (const BindPair& pair : _stateObjects) {
            Object* object = pair.Value;
            if (!object) continue;
            const bool show = _objectsToActivate.contains(object);
            if (object->ActiveSelf() != show) object->SetActive(show);
        }
    }

    std::unordered_set<const Object*> _objectsToActivate;  // of one bind
    bool _binding = false;
};

class GameObjectsEnumBinder final : public ParamsEnumBinder<ObjectList> {
    void Bind(bool) override {
        const std::vector<ObjectList> matches = Matches();
        for (const BindPair& pair : _stateObjects) SetEachActive(pair.Value, false);
        // Only the first match counts. It is shown after all lists are hidden, so an object shared
        // with another list ends shown.
        if (!matches.empty()) SetEachActive(matches.front(), true);
    }
};

class BehaviourEnumBinder final : public ParamsEnumBinder<Handle<Component>> {
    void Bind(bool) override {
        const std::vector<Handle<Component>> matches = Matches();
        for (const BindPair& pair : _stateObjects) {
            // Compares components, not pairs: if the first match's component stands in several
            // pairs, each of them enables it. Without a match all are disabled.
            if (pair.Value) pair.Value->SetEnabled(!matches.empty() && pair.Value.Get() == matches.front().Get());
        }
    }
};

/// Enables one component while a flag is true, and another while it is false.
template <class Target>
class EnableBinder : public ValueBinder<bool> {
public:
    static void Describe(TypeBuilder<EnableBinder>& type) {
        type.template Base<ABinder>()
            .With(BindToAttribute{&typeid(bool)})
            .Field("_true", &EnableBinder::_true)
            .Field("_false", &EnableBinder::_false);
    }

private:
    void Bind(bool) override {
        const bool value = _getter();
        if (_true) _true->SetEnabled(value);
        // Either may be left empty. If both name the same target, this second call decides, and it
        // ends enabled while the flag is false.
        if (_false) _false->SetEnabled(!value);
    }

    Handle<Target> _true, _false;
};

class BehaviourEnabledBooleanBinder final : public EnableBinder<Component> {};
class ColliderBooleanBinder final : public EnableBinder<Collider> {};

class BoxColliderBinder final : public TargetBinder<bool, engine::BoxCollider, "_collider"> {
    void Bind(bool) override { _target->SetEnabled(_getter()); }
};

}  // namespace

void RegisterVisibilityBinders(TypeRegistry& registry) {
    registry.Add<GameObjectEnableBinder, GameObjectBooleanBinder, GameObjectsBooleanBinder>()
        .Add<GameObjectsBooleanByIntBinder, GameObjectsBooleanBySingleBinder>()
        .Add<GameObjectsEnableByIntBinder, GameObjectsEnableBySingleBinder, GameObjectStringBinder, StringEqualBinder>()
        .Add<GameObjectStateBinder, GameObjectStatePairBinder, GameObjectEnumBinder, GameObjectsEnumBinder>()
        .Add<BehaviourEnumBinder, BehaviourEnabledBooleanBinder, ColliderBooleanBinder, BoxColliderBinder>();
}

}  // namespace ui
