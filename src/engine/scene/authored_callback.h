#pragma once

#include "engine/scene/object.h"

namespace engine {

/// Calls that a scene file sets up, to be made when the component says so:
///     <_onDone>
///       <Call target="#door" method="Open" argument="2"/>   a command of a component, or SetEnabled
///       <Call object="#lamp" method="SetActive" argument="true"/>
///     </_onDone>
class AuthoredCallback {
public:
    struct Call {
        static void Describe(TypeBuilder<Call>& type);
        void Make() const;

        Handle<Component> Target;
        Handle<Object> TargetObject;
        std::string Method;
        std::string Argument;
    };

    static void Describe(TypeBuilder<AuthoredCallback>& type);

    /// Makes the file's calls, then fires Invoked. A call whose target is gone is passed over.
    void operator()() const;

    std::vector<Call> Calls;
    Signal<> Invoked;
};

}  // namespace engine
