#pragma once

#include "lobby_ui/layer.h"

namespace lobby_ui {

/// What the lobby keeps from one visit to the next within a run: `Service<LobbyMemory>()`. Nothing in it may point
/// into the scene.
struct LobbyMemory {
    /// Until the battles window has shown its first card.
    bool _scrollToEvent = true;
    /// Until the match group window and the level progress window, each, have restored a selection once.
    struct CardStrip {
        bool _scrollToEvent = true;
    } MatchGroupStrip, LevelProgressStrip;
    /// The private room that the player is in; 0 for none.
    uint32_t _matchId = 0;
};

}  // namespace lobby_ui
