#pragma once

#include "gamedata/rewards/leaderboard_info.h"
#include "lobby_ui/leaderboards/leaderboard_window_base.h"
#include "lobby_ui/leaderboards/standing.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/windows/choose_popup_view.h"

namespace lobby_ui {

class LeaderboardScoreGroupViewModel;

/// One board, or a set of them by period: its leagues or its scores, and the reward that waits.
class LeaderboardsWindow final : public LeaderboardWindowBase {
public:
    enum class EState : uint8_t { Loading, Rewards, Scores, Standby };
    using Records = std::vector<const LeaderboardInfo*>;

    /// Without data the window shows the arena's and the challenges' boards.
    struct Opener : OpenerBase<LeaderboardsWindow> {
        WindowHandle Open(const LeaderboardReward& leaderboardSetting) { return OpenerBase::Open(&leaderboardSetting); }
        WindowHandle Open(Records leaderboards) { return OpenerBase::Open(std::move(leaderboards)); }
    };

    static void Describe(TypeBuilder<LeaderboardsWindow>& type);

    EState WindowState() const;
    bool WaitingClaim() const { return PendingLeague().has_value(); }
    std::string LeaderboardName() const;

    void GoNext() { StepPeriod(1); }
    void GoPrev() { StepPeriod(-1); }
    void SelectBoard(Object* storeGo);
    Task<> SwitchMode();
    void Claim();

    void Show(bool fromHistory) override;
    void MakeBindReadyAndRebindAll() override;
    void Awake() override;

private:
    static void DescribeRewards(TypeBuilder<LeaderboardsWindow>& type);

    void UpdateScore(EntityType id, const ScoreResult& scores) override;
    void ReadHistoryData();
    void StepPeriod(int step);
    void Choose(const LeaderboardReward& board);
    void OfferPendingReward();
    Task<> CentreOnPlayer();
    void SetupTopMenuButton(BindableDataStore& widget, const LeaderboardInfo* info, bool isNew, int index) const;
    void SetScoreRecord(BindableDataStore& widget, const ScoreItem& score) const;
    /// Fills the next row of the league table, counted by `_index`.
    void SetRewardRecord(LeaderboardScoreGroupViewModel& widget, const ScoreGroup& group);
    void RefillTable();

    const LeaderboardReward& CurrentSetting() const;
    Standing CurrentStanding() const { return {_selectedBoard, _scoreTable}; }
    Records RecordsOfPeriod() const;
    std::optional<uint8_t> PendingLeague() const;
    /// The row of the league table that is marked; -1 for none.
    int ReachedLeague() const;
    ScoreGroup MyLeague() const { return _myScoreGroup.value_or(ScoreGroup()); }
    TimeSpan Remaining() const;
    Collection TopMenuButtons() const;

    Handle<ChoosePopupView> _claimLeaderboardPopup;
    Handle<CustomScrollRect> _recordsContainer;
    ObjectTemplate _recordPrefab;  // a LeaderboardScoreGroupViewModel
    Handle<CustomScrollRect> _scoreRecordsContainer;
    ObjectTemplate _scoreRecordPrefab;    // a BindableDataStore
    Handle<BindableDataStore> _myRecord;  // the player's row over the score table, which follows the own row

    int _periodIndex = 0;
    std::vector<EPeriod> _periods;  // ascending
    const LeaderboardReward* _selectedBoard = nullptr;
    Records _infos;  // none for a single board
    /// Every board of the records, in their order; the one board of a single board.
    std::vector<const LeaderboardReward*> _boards;
    int _currentIndex = 0;  // of `_selectedBoard` in `_boards`
    bool _showScoreTable = false;
    ScoreItem _me;
    std::optional<ScoreGroup> _myScoreGroup;  // the league that the player reaches
    int _reachedRewardIndex = 0;              // the row of the league table to centre
    int _index = 0;                           // of the row that the league table is filling
    ScoreResult _scoreTable;                  // the last result of the current board
};

}  // namespace lobby_ui
