/*
 * Carries out the calls that a scene file lists, then fires a signal for listeners in code. Each
 * call goes to an object's SetActive, a component's SetEnabled, or a command found by name through
 * the type information. An exception from a call ends the run, so later calls and Invoked do not
 * follow.
 */
#include "engine/scene/authored_callback.h"

#include "engine/types/type_builder.h"

namespace engine {

void AuthoredCallback::Call::Describe(TypeBuilder<Call>& type) {
    type.Field("target", &Call::Target)
        .Field("object", &Call::TargetObject)
        .Field("method", &Call::Method)
        .Field("argument", &Call::Argument);
}

void AuthoredCallback::Call::Make() const {
    if (TargetObject && Method == "SetActive") return TargetObject->SetActive(ParseAs<bool>(Argument));
    if (!Target) return;
    if (Method == "SetEnabled") return Target->SetEnabled(ParseAs<bool>(Argument));

    const MetaValue target = Target->Meta();
    for (const BoundMethod& command : target.Type->FindMethods(target.Address, Method, EMethodRole::Command)) {
        // Overloads are tried in turn, each parameter being parsed from the same text. An empty
        // first value means that the text does not fit, and the next overload gets its chance; a
        // command without parameters ignores the argument.
        std::vector<std::any> arguments;
        arguments.reserve(command.Method->Parameters.size());
        for (const ValueShape& parameter : command.Method->Parameters) arguments.push_back(parameter.Parse(Argument));
        if (arguments.empty() || arguments.front().has_value()) return void(command(arguments));
    }
    throw std::logic_error(Target->TypeName() + " has no command " + Method + "(" + Argument + ")");
}

void AuthoredCallback::Describe(TypeBuilder<AuthoredCallback>& type) {
    type.Field("Calls", &AuthoredCallback::Calls);
}

void AuthoredCallback::operator()() const {
    for (const Call& call : Calls) call.Make();
    Invoked();
}

}  // namespace engine
