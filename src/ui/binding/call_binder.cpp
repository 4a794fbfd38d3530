/*
 * Resolves a command once, on waking, and keeps it for Call. A missing target, a failed lookup or
 * a bad parameter is logged and leaves nothing to call.
 */
#include "ui/binding/call_binder.h"

#include "engine/types/type_builder.h"

namespace ui {

void CallBinder::Describe(TypeBuilder<CallBinder>& type) {
    type.Field("source", &CallBinder::_target)
        .Field("command", &CallBinder::_methodName)
        .Field("params", &CallBinder::_context);
}

void CallBinder::Awake() {
    if (!_target) return EngineLog::Error("[CallBinder] - " + Owner().Path() + " has no target for " + _methodName);

    try {
        GetMethodDelegate(*this, _target, _methodName, _action, _context);
    } catch (...) {
        // A parameter that is no value of its enumeration: the button stays without a command.
        return EngineLog::CurrentException("[CallBinder] - " + Owner().Path());
    }
    // The lookup threw nothing but found no command; the early return above makes `_target` usable
    // here.
    if (!_action)
        EngineLog::Warning("[CallBinder] - Bind Init Fail: " + _target->Owner().Name() + " -> " + _methodName);
}

void CallBinder::GetMethodDelegate(CallBinder& owner, Handle<Component> target, const std::string& methodName,
                                   std::optional<BoundMember>& action, const std::string& context) {
    // The filter accepts whatever method it is offered. If Find throws, the assignment is not
    // reached and `action` keeps its former value.
    action = BoundMember::Find({target, methodName, context}, EMethodRole::Command, owner.Owner(),
                               [](const MetaMethod&) { return true; });
}

void CallBinder::Call() const {
    if (_action) (*_action)();
}

}  // namespace ui
