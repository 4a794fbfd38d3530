#pragma once

#include "lobby_ui/layer.h"
#include "ui/binding/boxed.h"

namespace lobby_ui {

/// What the lobby keeps from one visit to the next within a run: `Service<LobbyMemory>()`. Nothing in it may point
/// into the scene.
struct LobbyMemory {
    bool FirstLaunchInLobby = true;
    bool LaunchGameApplied = false;
    /// The name of the manager's field; empty when the lobby was left on a window that is not reopened.
    std::string LastOpener;
    Boxed LastOpenedWindowHistoryData;
    float NextRateUsTime = 0;  // on the unscaled clock
    /// Until the battles window has shown its first card.
    bool ScrollToEvent = true;
};

}  // namespace lobby_ui
