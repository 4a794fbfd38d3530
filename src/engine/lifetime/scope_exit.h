#pragma once

#include "engine/basics.h"

namespace engine {

/// Runs its clean-up when the scope ends: by return, by exception, or because its task was dropped.
template <class CleanUp>
class ScopeExit : Pinned {
public:
    explicit ScopeExit(CleanUp cleanUp) : _cleanUp(std::move(cleanUp)) {}
    ~ScopeExit() { _cleanUp(); }

private:
    CleanUp _cleanUp;
};

}  // namespace engine
