#pragma once

#include "engine/basics.h"

namespace engine {

/// One run of the engine: a program's whole life, or one test's. When it ends, every object is destroyed and then
/// every service, so that the next one starts afresh. There is one at a time.
class Runtime : Pinned {
public:
    Runtime();
    ~Runtime();

    /// Runs `cleanUp` when the current run ends, the latest first.
    static void AtEnd(void (*cleanUp)());
};

/// The current run's one instance of T, made on first use. Process-wide state lives here and not in statics.
template <class T>
T& Service() {
    static constinit T* instance = nullptr;
    if (!instance) {
        instance = new T();
        Runtime::AtEnd([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

}  // namespace engine
