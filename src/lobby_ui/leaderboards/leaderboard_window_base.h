#pragma once

#include "gamedata/ids/entity_type.h"
#include "lobby_service/matches/score_item.h"
#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// Gets boards for a window. All results of the run come through one cache, merged with generated entries.
class LeaderboardWindowBase : public UIWindow {
public:
    static void Describe(TypeBuilder<LeaderboardWindowBase>& type);
    /// From the cache while that is fresh. Empty when the service keeps answering without the board.
    static Task<ScoreResult> GetLeaderboardScoreResult(EntityType id);

    /// Ends in `UpdateScore`, unless the board is a season's and that stands by.
    Task<> GetLeaderBoard(EntityType id);

    bool ShowLoader = false;
    bool ShowStandby = false;

protected:
    /// Gets the results of other boards too.
    virtual void UpdateScore(EntityType id, const ScoreResult& scores) = 0;

private:
    void ProfileDistributor_OnSyncLeaderboard(EntityType id, const ScoreResult& score);
};

}  // namespace lobby_ui
