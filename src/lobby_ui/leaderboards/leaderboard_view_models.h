#pragma once

#include "engine/scene/instantiate.h"
#include "lobby_ui/leaderboards/standing.h"
#include "ui/binding/bindable_behaviour.h"

namespace ui {
class CustomScrollRect;
}

namespace lobby_ui {

/// The compact board inside other windows (ui/leaderboards/lite): the player's standing and the first five rows.
class LeaderboardViewModelLite final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<LeaderboardViewModelLite>& type);

    void Setup(const LeaderboardReward& boardReward);
    /// One row of the list; the player's own is the one with the player's score and time.
    void SetScoreRecord(BindableDataStore& widget, const ScoreItem& score);

private:
    Task<> Refresh();
    Standing CurrentStanding() const { return {_leaderboardReward, _scores}; }

    const LeaderboardReward* _leaderboardReward = nullptr;  // the board shown
    ScoreItem _me;                                          // the player's entry of the last result
    std::optional<ScoreGroup> _myScoreGroup;                // the league that the player reaches
    ScoreResult _scores;                                    // the last result
    Task<> _refresh;
    Handle<CustomScrollRect> _scoreRecordsContainer;  // whose content holds the rows
    ObjectTemplate _scoreRecordPrefab;                // a BindableDataStore
    Handle<BindableDataStore> _myRecord;              // over the player's row, while it is one of those listed
};

/// One league of a board, with its rewards.
class LeaderboardScoreGroupViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<LeaderboardScoreGroupViewModel>& type);

    void Setup(const ScoreGroup& scoreGroup, bool isReached, bool isOffset);
    bool IsReached() const { return _isReached; }

private:
    ScoreGroup _scoreGroup;
    bool _isReached = false;
    bool _isOffset = false;  // every other row is shaded
};

}  // namespace lobby_ui
