#pragma once

#include "core/game/game_core.h"
#include "support/engine/engine_test.h"

namespace core {

/// A run with the core object: Game's services, the shipped design data and the mounted bundles.
class CoreTest : public EngineTest {
public:
    CoreTest() { StartCore(); }

    /// Again after RestartEngine.
    void StartCore();
};

}  // namespace core
