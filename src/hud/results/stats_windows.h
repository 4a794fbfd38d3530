#pragma once

#include "gamedata/rewards/battle_score_types.h"
#include "hud/layer.h"
#include "modes/session/score_table.h"
#include "ui/binding/data_store.h"
#include "ui/windows/ui_window.h"

namespace hud {

/// Base of the scoreboards: one list of players, or with an enemy container one for each team.
class StatsWindow : public SimpleOpenUIWindow<StatsWindow> {
public:
    static void Describe(TypeBuilder<StatsWindow>& type);

    void Show(bool fromHistory) override;
    void Update() override;

protected:
    static bool IsMatchFinish();
    /// What the list with the local player, or the other one, asks the score table for.
    int TeamOf(bool enemy) const;

    virtual std::vector<ScoreRecord> GetSortedScore(int team) const = 0;
    /// Whether that place would be paid as a win.
    virtual bool IsWinning(bool enemy, int place) const;
    virtual void SetOwnValues(BindableDataStore& /*row*/, const PlayerData& /*player*/) const {}
    virtual void CustomUpdate() {}

private:
    static Task<> AddFriendAsync(uint64_t uid);

    void FillList(Object* container, bool enemy);
    void RefreshList(Object* container, bool enemy);
    void SetRecord(BindableDataStore& row, const ScoreRecord& record, bool enemy, int place);

    Handle<Object> _recordsContainer, _enemyRecordsContainer;
    ObjectTemplate _recordPrefab;
    int _refreshFrames = 1;
};

/// Everybody in one list, by score.
class DeathMatchStatsWindow final : public StatsWindow {
public:
    static void Describe(TypeBuilder<DeathMatchStatsWindow>& type);

private:
    std::vector<ScoreRecord> GetSortedScore(int team) const override;
};

/// Two teams, their scores and the verdict.
class TeamDeathMatchStatsWindow final : public StatsWindow {
public:
    static void Describe(TypeBuilder<TeamDeathMatchStatsWindow>& type);

private:
    int ScoreOf(bool enemy) const;
    std::vector<ScoreRecord> GetSortedScore(int team) const override;
    /// In a draw neither team is.
    bool IsWinning(bool enemy, int /*place*/) const override {
        return IsMatchFinish() && ScoreOf(enemy) > ScoreOf(!enemy);
    }
    void CustomUpdate() override;
};

/// The players with their lives.
class LastStandStatsWindow final : public StatsWindow {
public:
    static void Describe(TypeBuilder<LastStandStatsWindow>& type);

private:
    static int LivesOf(const PlayerData& player);

    std::string PlayersCounter(bool enemy) const;
    std::vector<ScoreRecord> GetSortedScore(int team) const override;
    void SetOwnValues(BindableDataStore& row, const PlayerData& player) const override;
    void CustomUpdate() override { RebindProperty({"PlayersCounter", "PlayersCounterEnemy"}); }
};

}  // namespace hud
