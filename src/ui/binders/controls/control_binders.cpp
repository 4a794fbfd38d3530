#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "ui/binders/controls/two_way_binder.h"

namespace ui {
namespace {

class ToggleBooleanBinder final : public TwoWayBinder<bool, Toggle, "_toggle"> {
public:
    static void Describe(TypeBuilder<ToggleBooleanBinder>& type) {
        type.Base<TwoWayBinder>().Field("_revert", &ToggleBooleanBinder::_revert);
    }

private:
    /// A bind that switches the toggle hands the value back to the view model, as a switch by hand does.
    bool PassesBack(bool) const override { return true; }
    void Listen() override {
        _target->ValueChanged.Connect(this, [this](bool on) {
            Write(on != _revert);
            Rebind();  // else a switch that the view model refused would stay on the screen as if it held
        });
    }
    void Show(const bool& value) override { _target->SetIsOn(value != _revert); }

    bool _revert = false;
};

/// A toggle for the bits `_value` of a set of flags.
class ToggleEnumFlagBinder final : public TwoWayBinder<int, Toggle, "_toggle"> {
public:
    static void Describe(TypeBuilder<ToggleEnumFlagBinder>& type) {
        type.Base<TwoWayBinder>().Field("_value", &ToggleEnumFlagBinder::_value);
    }

    void Awake() override {
        TwoWayBinder::Awake();
        _bits = ParseMemberValue(_getter, _value);
    }

private:
    bool PassesBack(bool) const override { return true; }
    void Listen() override {
        _target->ValueChanged.Connect(this, [this](bool on) { Write(on ? _getter() | _bits : _getter() & ~_bits); });
    }
    void Show(const int& flags) override { _target->SetIsOn((flags & _bits) == _bits); }

    std::string _value = "0";
    int _bits = 0;
};

/// The index of the child of the group's object whose toggle is on.
class ToggleGroupBinder final : public TwoWayBinder<int, ToggleGroup, "_toggleGroup"> {
    /// The toggle that a bind switches on hands its index back to the view model.
    bool PassesBack(bool) const override { return true; }
    void Listen() override {
        for (Object* child : _target->Owner().Children()) {
            auto* toggle = child->Get<Toggle>();
            if (!toggle) continue;
            toggle->SetGroup(_target);
            toggle->ValueChanged.Connect(this, [this, index = child->SiblingIndex()](bool on) {
                if (!on) return;
                Write(index);
                Rebind();  // else a choice that the view model refused would stay on the screen as if it held
            });
        }
    }
    void Show(const int& index) override {
        const Object& group = _target->Owner();
        for (int child = 0; child < group.ChildCount(); ++child) {
            if (auto* toggle = group.Child(child).Get<Toggle>()) toggle->SetIsOn(child == index);
        }
    }
};

class GoToggleGroup;

/// Drives a toggle, alone or as the member of a group with an index of its own choosing. Listeners of the toggle hear
/// every switch, even one that changes nothing.
class GoToggle final : public Component, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<GoToggle>& type);

    int ToggleGroupIndex() const { return _toggleGroupIndex; }
    Toggle& Driven() const { return _toggle ? *_toggle : Owner().Require<Toggle>(); }
    void SetState(bool on) {
        _state = on;
        Driven().SetIsOnWithoutNotify(on);
        Driven().ValueChanged(on);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;

private:
    Handle<GoToggleGroup> _toggleGroup;
    int _toggleGroupIndex = 0;
    Handle<Toggle> _toggle;
    bool _state = false;
};

/// Switches its members by index, and binds that index if it names a member.
class GoToggleGroup final : public ABinder {
public:
    void AddToggle(GoToggle& toggle) {
        _toggles.emplace_back(toggle);
        // A member that wakes after the group's last bind would show off the group's choice until the next one.
        if (_index) toggle.SetState(_index == toggle.ToggleGroupIndex());
    }
    void RemoveToggle(GoToggle& toggle) {
        std::erase_if(_toggles, [&](GoToggle* member) { return !member || member == &toggle; });
    }
    void SwitchTo(int index) {
        Show(index);
        // A setter that rebinds the group would otherwise come back here until the stack ran out.
        if (!_setter || _writing) return;
        _writing = true;
        Guarded(ToString(), [&] { _setter(index); });
        _writing = false;
    }

    void Awake() override {
        if (MemberName().empty()) return;
        Init(_getter);
        Init(_setter, false);
    }

private:
    /// The index goes back to the setter too.
    void Bind(bool) override {
        if (_getter) SwitchTo(_getter());
    }
    void Show(int index) {
        _index = index;
        for (GoToggle* toggle : std::vector(_toggles)) {
            if (toggle) toggle->SetState(toggle->ToggleGroupIndex() == index);
        }
    }

    MemberReader<int> _getter;
    MemberWriter<int> _setter;
    std::vector<Handle<GoToggle>> _toggles;
    std::optional<int> _index;
    bool _writing = false;
};

void GoToggle::Describe(TypeBuilder<GoToggle>& type) {
    type.Field("_toggleGroup", &GoToggle::_toggleGroup)
        .Field("_toggleGroupIndex", &GoToggle::_toggleGroupIndex)
        .Field("Toggle", &GoToggle::_toggle);
}

void GoToggle::OnEnable() {
    if (_toggleGroup) _toggleGroup->AddToggle(*this);
}

void GoToggle::OnDisable() {
    if (_toggleGroup) _toggleGroup->RemoveToggle(*this);
}

void GoToggle::OnPointerClick(PointerEventData&) {
    _toggleGroup ? _toggleGroup->SwitchTo(_toggleGroupIndex) : SetState(!_state);
}

class GoToggleBooleanBinder final : public TwoWayBinder<bool, GoToggle, "_toggle"> {
public:
    static void Describe(TypeBuilder<GoToggleBooleanBinder>& type) {
        type.Base<TwoWayBinder>().Field("_revert", &GoToggleBooleanBinder::_revert);
    }

private:
    bool NeedsSetter() const override { return true; }
    /// A bind hands the bound value itself back to the view model.
    bool PassesBack(bool) const override { return true; }
    void Listen() override {
        _target->Driven().ValueChanged.Connect(this, [this](bool on) { Write(on != _revert); });
    }
    void Show(const bool& value) override { _target->SetState(value != _revert); }

    bool _revert = false;
};

// The base's `_inset`, set for the length of one bind, serves as `_inget`: the field's change then reaches no setter.
class InputBinder : public TwoWayBinder<std::string, InputField, "_input"> {
    bool NeedsSetter() const override { return true; }
    void Listen() override {
        _target->ValueChanged.Connect(this, [this](const std::string& text) { Write(text); });
        // Else a text that the view model cut or refused would stay in the field as if it had been taken.
        _target->EndEdit.Connect(this, &InputBinder::Rebind);
    }
    void Show(const std::string& text) override { _target->SetText(text); }
};

class TextProInputBinder final : public InputBinder {
public:
    static void Describe(TypeBuilder<TextProInputBinder>& type) {
        type.Base<InputBinder>().Field("_readonly", &TextProInputBinder::_readonly);
    }
};

class ButtonEnabledBinder final : public FlagBinder<Button, "_button"> {
    void Bind(bool) override { _target->SetInteractable(Flag()); }
};

class InteractableEnableBinder final : public FlagBinder<Selectable, "_selectable"> {
    void Bind(bool) override { _target->SetInteractable(Flag()); }
};

}  // namespace

void RegisterControlBinders(TypeRegistry& registry) {
    registry
        .Add<ToggleBooleanBinder, ToggleEnumFlagBinder, ToggleGroupBinder, GoToggle, GoToggleGroup,
             GoToggleBooleanBinder>()
        .Add<InputBinder, TextProInputBinder, ButtonEnabledBinder, InteractableEnableBinder>();
}

}  // namespace ui
