// Binders that drive other binders and animators.

#include "engine/animation/animator.h"
#include "ui/binders/binder_families.h"

namespace ui {
namespace {

/// Rebinds the binders of its own object on a fixed period, for countdowns.
class PeriodicRebinder final : public Component {
public:
    enum class TypeUpdate : int32_t { LateUpdate, Update, FixedUpdate };

    static void Describe(TypeBuilder<PeriodicRebinder>& type) {
        type.Field("_typeUpdate", &PeriodicRebinder::_typeUpdate)
            .Field("_periodSeconds", &PeriodicRebinder::_periodSeconds);
    }

    void Awake() override {
        for (ABinder* binder : Owner().GetAll<ABinder>()) {
            if (binder->Enabled()) _binders.emplace_back(binder);
        }
    }
    void OnEnable() override { _timer = Time::Now(); }
    void FixedUpdate() override { Tick(TypeUpdate::FixedUpdate); }
    void Update() override { Tick(TypeUpdate::Update); }
    void LateUpdate() override { Tick(TypeUpdate::LateUpdate); }

private:
    void Tick(TypeUpdate phase) {
        if (phase != _typeUpdate || Time::Now() - _timer < _periodSeconds) return;
        _timer += _periodSeconds;
        for (ABinder* binder : _binders) {
            if (binder) binder->SafeBind();
        }
    }

    TypeUpdate _typeUpdate = TypeUpdate::Update;
    float _periodSeconds = 0;
    float _timer = 0;
    std::vector<Handle<ABinder>> _binders;
};

/// Rebinds another binder in the frames in which a whole number has changed.
class Int32Rebinder final : public ValueBinder<int> {
public:
    static void Describe(TypeBuilder<Int32Rebinder>& type) {
        type.Base<ABinder>().With(BindToAttribute{&typeid(int)}).Field("_binder", &Int32Rebinder::_binder);
    }

    void Update() override { SafeBind(); }

private:
    void Bind(bool) override {
        const int value = _getter();
        if (std::exchange(_data, value) != value) _binder->SafeBind();
    }

    Handle<ABinder> _binder;
    int _data = 0;
};

/// Passes the rebinds of its member's name on to another binder. It never reads the member.
class BooleanRebinder final : public ABinder {
public:
    static void Describe(TypeBuilder<BooleanRebinder>& type) {
        type.Base<ABinder>().Field("_binder", &BooleanRebinder::_binder);
    }

private:
    void Bind(bool) override { _binder->SafeBind(); }

    Handle<ABinder> _binder;
};

/// Sets a flag of an animator, or fires a trigger while the member is true.
class AnimatorBinder final : public TargetBinder<bool, Animator, "_animator"> {
public:
    static void Describe(TypeBuilder<AnimatorBinder>& type) {
        type.Base<TargetBinder>()
            .Field("_variableName", &AnimatorBinder::_variableName)
            .Field("_isBoolean", &AnimatorBinder::_isBoolean)
            .Field("_isInverse", &AnimatorBinder::_isInverse);
    }

private:
    bool IsGetter() const { return _getter() != _isInverse; }

    void Bind(bool) override {
        if (_isBoolean) return _target->SetBool(_variableName, _getter());
        if (IsGetter()) _target->SetTrigger(_variableName);
    }

    std::string _variableName;
    bool _isBoolean = false;
    bool _isInverse = false;  // for a trigger only
};

class AnimatorBooleanBinder final : public FlagBinder<Animator, "_animator"> {
public:
    static void Describe(TypeBuilder<AnimatorBooleanBinder>& type) {
        type.Base<FlagBinder>().Field("_propertyName", &AnimatorBooleanBinder::_propertyName);
    }

private:
    void Bind(bool) override { _target->SetBool(_propertyName, Flag()); }

    std::string _propertyName;
};

class AnimationEnumBinder final : public ParamsEnumBinder<std::string, TargetBinder<int, Animator, "_animator">> {
    void Bind(bool) override {
        for (const std::string& trigger : Matches()) _target->SetTrigger(trigger);
    }
};

}  // namespace

void RegisterRebinders(TypeRegistry& registry) {
    registry.Add<PeriodicRebinder, Int32Rebinder, BooleanRebinder, AnimatorBinder, AnimatorBooleanBinder,
                 AnimationEnumBinder>();
}

}  // namespace ui
