#pragma once

#include "gamedata/matches/match_ext.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/rewards/battle_score_types.h"
#include "hud/layer.h"
#include "modes/session/score_table.h"
#include "ui/binding/data_store.h"
#include "ui/windows/ui_window.h"

namespace hud {

class PlayerUI;

/// Base of the scoreboards: one list of players, or with an enemy container one for each team.
class StatsWindow : public SimpleOpenUIWindow<StatsWindow> {
public:
    static void Describe(TypeBuilder<StatsWindow>& type);

    void Show(bool fromHistory) override;
    void Update() override;
    hud::PlayerUI& PlayerUI() const;

    /// A finished match's row click: a player without a public id is invited for show.
    static void AddFriendClickHandler(BindableDataStore& row);
    static Task<> AddFriendAsync(std::string publicId);
    static Task<> AddFakeFriendAsync();

protected:
    static bool IsMatchFinish();
    /// What the list with the local player, or the other one, asks the score table for.
    int TeamOf(bool enemy) const;
    /// Whether the window shows a list for each team.
    virtual bool HasTwoLists() const { return false; }

    virtual std::vector<ScoreRecord> GetSortedScore(int team) const = 0;
    /// Whether that place would be paid as a win.
    virtual bool IsWinning(int place) const;
    virtual void SetOwnValues(BindableDataStore& /*row*/, const ScoreRecord& /*record*/,
                              const PlayerData& /*player*/) const {}
    /// Runs each frame while the battle's score table is there.
    virtual void CustomUpdate() {}
    /// What the list about to be filled sets before it.
    virtual void BeginList(bool /*enemy*/) {}
    void RefreshLists();

    const MatchInfo* _matchInfo = nullptr;
    bool _localWin = false;  // of the list being filled
    Handle<Object> _recordsContainer, _enemyRecordsContainer;

private:
    void FillList(Object* container, bool enemy);
    void RefreshList(Object* container, bool enemy);
    void SetRecord(BindableDataStore& row, const ScoreRecord& record);

    ObjectTemplate _recordPrefab;
    std::string _rewardDeliveryKey = "We deliver your rewards";  // nothing reads it
    int _recordIndex = 0;                                        // the board place of the next row filled
    std::vector<BindableDataStore*> _playersScoreList;
};

/// Everybody in one list, by score.
class DeathMatchStatsWindow final : public StatsWindow {
public:
    static void Describe(TypeBuilder<DeathMatchStatsWindow>& type);

private:
    std::vector<ScoreRecord> GetSortedScore(int team) const override;
    void CustomUpdate() override;
};

/// Two teams, their scores and the verdict.
class TeamDeathMatchStatsWindow final : public StatsWindow {
public:
    static void Describe(TypeBuilder<TeamDeathMatchStatsWindow>& type);

private:
    static constexpr int kRefreshFrames = 30;

    int ScoreOf(bool enemy) const;
    bool IsVictory() const { return ScoreOf(false) > ScoreOf(true); }
    bool HasTwoLists() const override { return true; }
    std::vector<ScoreRecord> GetSortedScore(int team) const override;
    /// A draw pays the other team's list as won.
    void BeginList(bool enemy) override { _localWin = IsMatchFinish() && (enemy ? !IsVictory() : IsVictory()); }
    bool IsWinning(int /*place*/) const override { return _localWin; }
    void SetOwnValues(BindableDataStore& row, const ScoreRecord&, const PlayerData&) const override {
        row.SetValue("IsWin", _localWin);
    }
    void CustomUpdate() override;
};

/// The players with their lives.
class LastStandStatsWindow final : public StatsWindow {
public:
    struct LastStandScoreRecord {
        ScoreRecord Score;
        int Lives = 0;
    };

    static void Describe(TypeBuilder<LastStandStatsWindow>& type);

    void Show(bool fromHistory) override;

private:
    LastStandScoreRecord RecordOf(const ScoreRecord& record) const;
    int LivesOf(const PlayerData& player) const;
    std::string PlayersCounter(bool enemy) const;
    bool HasTwoLists() const override { return _teamView; }
    std::vector<ScoreRecord> GetSortedScore(int team) const override;
    void BeginList(bool /*enemy*/) override { _localWin = IsMatchFinish(); }
    bool IsWinning(int place) const override { return _lastStand && place < _lastStand->WinnersCount; }
    void SetOwnValues(BindableDataStore& row, const ScoreRecord& record, const PlayerData& player) const override;
    void CustomUpdate() override;

    bool _teamView = false;  // a list for each team
    const MatchInfoExtLastStand* _lastStand = nullptr;
};

}  // namespace hud
