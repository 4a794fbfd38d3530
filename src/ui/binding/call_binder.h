#pragma once

#include "ui/binding/member_access.h"

namespace ui {

/// Base of the components that call a command of a view model: <SomeBinder command="Buy" source="#shop" params="2"/>.
/// The `source` is always named; without one the binder resolves nothing and logs an error.
class CallBinder : public Component {
public:
    static void Describe(TypeBuilder<CallBinder>& type);

    void Awake() override;

    /// Sets `action` to the command `methodName` of `target`, called with `context`; to none where there is no such.
    static void GetMethodDelegate(CallBinder& owner, Handle<Component> target, const std::string& methodName,
                                  std::optional<BoundMember>& action, const std::string& context);

protected:
    /// Does nothing when the command was not found.
    void Call() const;
    /// The command, where it was found.
    const std::optional<BoundMember>& Action() const { return _action; }

private:
    Handle<Component> _target;
    std::string _methodName;
    std::string _context;
    std::optional<BoundMember> _action;
};

}  // namespace ui
