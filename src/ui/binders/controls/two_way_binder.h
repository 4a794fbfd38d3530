#pragma once

#include "engine/lifetime/scope_exit.h"
#include "ui/binders/binder_families.h"

namespace ui {

/// Shows a member on a control and writes the player's changes back. Where `PassesBack` says so, a bind writes back
/// and a rebind that the write sets off shows the member again; elsewhere a write never sets off a bind.
template <class Value, class Control, FieldName field>
class TwoWayBinder : public TargetBinder<Value, Control, field> {
public:
    static void Describe(TypeBuilder<TwoWayBinder>& type) { type.template Base<TargetBinder<Value, Control, field>>(); }

    void Awake() override {
        TargetBinder<Value, Control, field>::Awake();
        if (_readonly) return;
        this->Init(_setter, NeedsSetter());
        if (_setter) Listen();
    }

protected:
    virtual bool NeedsSetter() const { return false; }
    /// Whether a bind (the first one if `init`) lets the control's change event reach the setter.
    virtual bool PassesBack(bool /*init*/) const { return false; }
    /// Connects the control's changes to Write.
    virtual void Listen() = 0;
    virtual void Show(const Value& value) = 0;

    void Write(const Value& value) {
        Exclusively([&] { _setter(value); });
    }
    /// Runs `work` unless a value is on its way already.
    template <class Work>
    void Exclusively(Work work) {
        if (std::exchange(_inset, true)) return;
        const ScopeExit done([this] { _inset = false; });
        work();
    }

private:
    void Bind(bool init) override {
        if (PassesBack(init)) return Show(this->_getter());
        Exclusively([this] { Show(this->_getter()); });
    }

    MemberWriter<Value> _setter;
    bool _inset = false;  // while a value is on its way, either to the model or to the control

protected:
    bool _readonly = false;  // a field of the binders that offer it: shows the member and writes nothing back
};

}  // namespace ui
