#pragma once

#include <map>
#include <set>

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
    /// The card strips that have restored their selection once, by window class.
    std::set<std::string> CardStripsShown;
    /// The private room that the player is in; 0 for none.
    uint32_t RoomId = 0;
    /// The match tab's choice, by the map's raw id.
    std::map<uint16_t, int> SelectedMatchIndexPerMap;
    /// What the global map shows beside the maps: 0 nothing, 1 a map's matches, 2 a level, 3 a rank.
    uint8_t GlobalMapTab = 0;
    uint8_t GlobalMapLevel = 0;
    uint8_t GlobalMapRank = 0;
};

}  // namespace lobby_ui
