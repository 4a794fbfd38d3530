/*
 * Shows one leaderboard at a time, either as a list of leagues with rewards or as a table of
 * scores, and offers a reward that waits to be claimed. ReadHistoryData gathers the boards and
 * periods, and Choose is the one place that switches boards and clears the old figures. A request
 * to GetLeaderBoard then ends in UpdateScore, which stores the result, refills the visible table,
 * scrolls to the player and rebinds. That rebind also opens the claim popup when a reward is
 * pending. _currentIndex and _selectedBoard must name the same board.
 */
#include "lobby_ui/leaderboards/leaderboards_window.h"

#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/leaderboards/leaderboard_view_models.h"
#include "net/game/game.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

namespace {

const LeaderboardReward& FirstBoardOf(const LeaderboardInfo& record) {
    // Throws for a record without boards, so callers need records that have at least one.
    return *record.GetAllAffectedBoards().at(0);
}

/// The standing boards that the player's tier plays on.
LeaderboardsWindow::Records RecordsForPlayer() {
    LeaderboardsWindow::Records records = Game::Info().Matches().TypesOf<LeaderboardInfo>();
    // Event records go, and so do those of another tier. A record with tier None is open to
    // players of all tiers.
    std::erase_if(records, [](const LeaderboardInfo* record) {
        return record->Period() == EPeriod::Event ||
               (record->Tier != ETier::None && record->Tier != Game::ProfileCache().Stats().Tier());
    });
    return records;
}

}  // namespace

void LeaderboardsWindow::Describe(TypeBuilder<LeaderboardsWindow>& type) {
    using Self = LeaderboardsWindow;
    type.Base<LeaderboardWindowBase>()
        .Field("_claimLeaderboardPopup", &Self::_claimLeaderboardPopup)
        .Field("_recordsContainer", &Self::_recordsContainer)
        .Field("_recordPrefab", &Self::_recordPrefab)
        .Field("_scoreRecordsContainer", &Self::_scoreRecordsContainer)
        .Field("_scoreRecordPrefab", &Self::_scoreRecordPrefab)
        .Field("_myRecord", &Self::_myRecord)
        .Bindable("WindowState", &Self::WindowState)
        .Bindable("WaitingClaim", &Self::WaitingClaim)
        .Bindable("IsMatch", [](const Self&) { return false; })
        .Bindable("ShowScoreTable", &Self::_showScoreTable)
        .Bindable("IsManyBoards", [](const Self& window) { return window._boards.size() > 1; })
        .Bindable("LeaderboardName", &Self::LeaderboardName)
        .Bindable("State",
                  [](const Self& window) {
                      return EPeriodExt::GetBoardState(window.CurrentSetting().Period, window.CurrentSetting().Id);
                  })
        .Bindable("DaysLeft", [](const Self& window) { return window.Remaining().Days() + 1; })
        .Bindable("LessThanDayLeft", [](const Self& window) { return window.Remaining().Days() < 1; })
        .Bindable("TimeLeft",
                  [](const Self& window) {
                      // The extra minute rounds up, since the format cuts off seconds: 4:59:30
                      // left reads 05:00, and the last half minute reads 00:01 instead of 00:00.
                      return " " + (window.Remaining() + TimeSpan::FromMinutes(1)).ToString("hh\\:mm");
                  })
        .Bindable("FirstPlayerName",
                  [](const Self& window) {
                      return window._scoreTable.Top.empty() ? "" : window._scoreTable.Top.front().Nick;
                  })
        .Bindable("FirstPlayerScore",
                  [](const Self& window) {
                      return window._scoreTable.Top.empty() ? 0 : window._scoreTable.Top.front().Score;
                  })
        .Bindable("PlayerIcon", [](const Self&) { return UIInfo::Current().GetRandomPlayerIcon(); })
        .Bindable("TopMenuButtons", &Self::TopMenuButtons)
        .Callable("GoNext", &Self::GoNext)
        .Callable("GoPrev", &Self::GoPrev)
        .Callable("SwitchMode", &Self::SwitchMode)
        .Callable("SelectBoard", &Self::SelectBoard)
        .Callable("Claim", &Self::Claim)
        .Callable("Play", [](Self&) {})
        .Bindable("FirstLeagueScore", [](const Self& window) { return window.CurrentStanding().FirstLeagueScore(); });
    Standing::AddTo<&Self::CurrentStanding>(type);
    DescribeRewards(type);
}

void LeaderboardsWindow::DescribeRewards(TypeBuilder<LeaderboardsWindow>& type) {
    using Self = LeaderboardsWindow;
    // The reward is a template argument, which lets the getters below use it without capturing
    // anything.
    const auto describe = [&type]<LootItem ScoreGroup::* reward>(std::string_view mine, std::string_view exists,
                                                                 std::string_view best) {
        // The first two names describe the player's own league, the third the first league of the
        // board, which has to exist for at(0).
        type.Bindable(mine, [](const Self& window) { return (window.MyLeague().*reward).Pack(); })
            .Bindable(exists, [](const Self& window) { return !(window.MyLeague().*reward).IsEmpty(); })
            .Bindable(best, [](const Self& window) { return (window.CurrentSetting().Rewards.at(0).*reward).Pack(); });
    };
    // The member pointer cannot be deduced from the arguments, so the call operator is named to
    // pass it.
    describe.operator()<&ScoreGroup::Reward1>("MyReward1", "MyReward1Exist", "Reward1Packed");
    describe.operator()<&ScoreGroup::Reward2>("MyReward2", "MyReward2Exist", "Reward2Packed");
    describe.operator()<&ScoreGroup::Reward3>("MyReward3", "MyReward3Exist", "Reward3Packed");
}

void LeaderboardsWindow::Show(bool fromHistory) {
    // On the way back from history the board, the period and the mode stay as the player left
    // them.
    if (!fromHistory) ReadHistoryData();
    Spawn(GetLeaderBoard(CurrentSetting().Id));
    LeaderboardWindowBase::Show(fromHistory);
}

void LeaderboardsWindow::ReadHistoryData() {
    _currentIndex = 0;
    _showScoreTable = false;
    _periodIndex = 0;
    // Opened for a single board. With no records, StepPeriod does nothing and the top menu is
    // empty.
    if (HistoryData().Is<const LeaderboardReward*>()) {
        _selectedBoard = HistoryData().As<const LeaderboardReward*>();
        _boards = {_selectedBoard};
        _infos.clear();
        _periods = {_selectedBoard->Period};
        return;
    }
    // The opener may hand over its own records; otherwise the window picks those that suit the
    // player.
    _infos = HistoryData().Is<Records>() ? HistoryData().As<Records>() : RecordsForPlayer();
    _periods.clear();
    _boards.clear();
    for (const LeaderboardInfo* record : _infos) {
        _periods.push_back(record->Period());
        const auto& boards = record->GetAllAffectedBoards();
        _boards.insert(_boards.end(), boards.begin(), boards.end());
    }
    // unique removes neighbouring duplicates only, hence the sort: Season, Event, Season ends as
    // two periods.
    std::sort(_periods.begin(), _periods.end());
    _periods.erase(std::unique(_periods.begin(), _periods.end()), _periods.end());
    // Without any record, at(0) throws here and the window gets no board.
    Choose(FirstBoardOf(*RecordsOfPeriod().at(0)));
}

void LeaderboardsWindow::MakeBindReadyAndRebindAll() {
    LeaderboardWindowBase::MakeBindReadyAndRebindAll();
    // Runs after the base has rebound, on each full rebind and so after each accepted result.
    OfferPendingReward();
}

const LeaderboardReward& LeaderboardsWindow::CurrentSetting() const {
    // The other methods count on a current board, so an empty list is an error and not a state to
    // display.
    if (_boards.empty()) throw std::logic_error("The leaderboards window has no board");
    return *_boards.at(_currentIndex);
}

LeaderboardsWindow::Records LeaderboardsWindow::RecordsOfPeriod() const {
    // A copy, so that filtering leaves the window's own list whole.
    Records records = _infos;
    std::erase_if(records,
                  [this](const LeaderboardInfo* record) { return record->Period() != _periods.at(_periodIndex); });
    return records;
}

LeaderboardsWindow::EState LeaderboardsWindow::WindowState() const {
    // Standby wins over loading, and both hide the chosen mode.
    if (ShowStandby) return EState::Standby;
    if (ShowLoader) return EState::Loading;
    return _showScoreTable ? EState::Scores : EState::Rewards;
}

std::string LeaderboardsWindow::LeaderboardName() const {
    // An id whose info is no LeaderboardInfo has no name of its own, so the name is built from the
    // period, with the season added for season boards.
    if (const auto* record = dynamic_cast<const LeaderboardInfo*>(CurrentSetting().Id.Info())) {
        return Game::LocalizerFunc(record->NameLocalizationKey());
    }
    std::string period = Game::LocalizerFunc(EPeriodExt::GetLocalizationKey(CurrentSetting().Period));
    if (CurrentSetting().Period != EPeriod::Season) return period;
    return period + " " + Game::LocalizerFunc(Game::Info().Matches().LeaderboardSeason());
}

TimeSpan LeaderboardsWindow::Remaining() const {
    // DaysLeft adds one to the whole days: 2 days and 5 hours show as 3, while 5 hours show as 1
    // with LessThanDayLeft true.
    return EPeriodExt::GetEndTime(CurrentSetting().Period, CurrentSetting().Id) - DateTime::UtcNow();
}

std::optional<uint8_t> LeaderboardsWindow::PendingLeague() const {
    return Game::ProfileCache().Matches().GetLeaderboardReward(CurrentSetting().Id);
}

int LeaderboardsWindow::ReachedLeague() const {
    // A reward waiting to be claimed fixes the league, whatever the current score is.
    if (const auto pending = PendingLeague()) return *pending;
    const ScoreGroup* league = CurrentStanding().League();
    // No row has the number -1, so no league is marked as reached.
    if (!league || static_cast<float>(_me.Score) < CurrentSetting().MinScoreToEnter) return -1;
    // Gives the position in Rewards, 2 for the third league. League must point into that same
    // vector for the subtraction to hold.
    return static_cast<int>(league - CurrentSetting().Rewards.data());
}

Collection LeaderboardsWindow::TopMenuButtons() const {
    return Collection::Of<BindableDataStore>(
        RecordsOfPeriod(), [this](BindableDataStore& button, const LeaderboardInfo* record, bool isNew, int index) {
            SetupTopMenuButton(button, record, isNew, index);
        });
}

void LeaderboardsWindow::SetupTopMenuButton(BindableDataStore& widget, const LeaderboardInfo* info, bool, int) const {
    // SelectBoard reads this back as a const LeaderboardInfo pointer, so the type stored here must
    // stay the same.
    widget.MainObject = info;
    // Boards are compared by address, not by content.
    widget.SetValue("IsActive", &FirstBoardOf(*info) == _selectedBoard);
    widget.SetValue("Name", Game::LocalizerFunc(info->NameLocalizationKey()));
    widget.SetValue("Icon", UIInfo::Current().LeaderboardIcons().at(info->IconIndex));
    widget.Owner().SetName(info->Name + "Button");
}

void LeaderboardsWindow::SetScoreRecord(BindableDataStore& widget, const ScoreItem& score) const {
    Standing::FillScoreRow(widget, score, _me, _myRecord);
}

void LeaderboardsWindow::SetRewardRecord(LeaderboardScoreGroupViewModel& widget, const ScoreGroup& group) {
    // Numbers the rows in the order they are filled. UpdateScore sets the counter back to 0 before
    // each refill.
    const int row = _index++;
    const bool reached = row == ReachedLeague();
    // Kept for CentreOnPlayer, which scrolls to this row.
    if (reached) _reachedRewardIndex = row;
    widget.Setup(group, reached, row % 2 == 0);
}

void LeaderboardsWindow::StepPeriod(int step) {
    if (_infos.empty()) return;
    const int count = static_cast<int>(_periods.size());
    // Adding the count keeps the sum from going negative. With 3 periods, a step of -1 from 0
    // gives 2, and a step of 1 from 2 gives 0.
    _periodIndex = (_periodIndex + step + count) % count;
    Choose(FirstBoardOf(*RecordsOfPeriod().at(0)));
    RebindProperty(
        {"WaitingClaim", "DaysLeft", "LessThanDayLeft", "TimeLeft", "State", "LeaderboardName", "TopMenuButtons"});
    Spawn(GetLeaderBoard(CurrentSetting().Id));
    // GetLeaderBoard sets the standby and loader flags that WindowState reads, so this rebind
    // follows its start.
    RebindProperty("WindowState");
}

void LeaderboardsWindow::SelectBoard(Object* storeGo) {
    _showScoreTable = false;
    for (const Handle<CustomScrollRect>& table : {_recordsContainer, _scoreRecordsContainer}) {
        // Both tables are emptied, or rows of the board just left would remain until the new
        // result came.
        if (table) AnItemsPanel::ClearContainer(table->Content()->Owner());
    }
    Choose(FirstBoardOf(*storeGo->Require<BindableDataStore>().MainObject.As<const LeaderboardInfo*>()));
    RebindProperty({"DaysLeft", "ShowScoreTable", "TopMenuButtons"});
    Spawn(GetLeaderBoard(CurrentSetting().Id));
    RebindProperty("WindowState");
}

void LeaderboardsWindow::Choose(const LeaderboardReward& board) {
    // Looks for the very object, so a copy of a board is not found and throws.
    const auto at = std::ranges::find(_boards, &board);
    if (at == _boards.end()) throw std::logic_error("The board is none of the window's");
    _currentIndex = static_cast<int>(at - _boards.begin());
    _selectedBoard = &board;
    // The figures of the board left would stand under the next one's name until its own result came.
    _scoreTable = {};
    _me = {};
    _myScoreGroup.reset();
}

Task<> LeaderboardsWindow::SwitchMode() {
    // A pending reward has to be claimed before the mode can change.
    if (WaitingClaim()) co_return;
    _showScoreTable = !_showScoreTable;
    ShowLoader = true;
    RebindProperty({"ShowScoreTable", "WindowState"});
    co_await DelayFrames(2);
    ShowLoader = false;
    // Passes a copy, since UpdateScore assigns its argument to _scoreTable. It also refills the
    // table that has just become visible.
    UpdateScore(CurrentSetting().Id, ScoreResult(_scoreTable));
}

void LeaderboardsWindow::Awake() {
    LeaderboardWindowBase::Awake();
    // Beside the rows, where refills neither count nor destroy it, and masked with them as it follows its row.
    if (!_myRecord || !_scoreRecordsContainer) return;
    _myRecord->Owner().SetParent(_scoreRecordsContainer->Content()->Owner().Parent());
    _myRecord->Owner().SetActive(false);
}

void LeaderboardsWindow::UpdateScore(EntityType id, const ScoreResult& scores) {
    // Syncs arrive for other boards too, including one the player has already left.
    if (id != CurrentSetting().Id) return;
    _scoreTable = scores;
    _reachedRewardIndex = 0;
    _index = 0;
    // Must be set before the refill: ReachedLeague reads the score from it, and the score rows are
    // compared with it.
    _me = scores.Me;
    const ScoreGroup* league = CurrentStanding().League();
    _myScoreGroup = league ? std::optional(*league) : std::nullopt;
    if (_myRecord) CurrentStanding().ShowMyRecord(*_myRecord);
    RefillTable();
    Spawn(CentreOnPlayer());
    MakeBindReadyAndRebindAll();
}

void LeaderboardsWindow::RefillTable() {
    // Only the visible table is filled. The other gets its rows when SwitchMode comes back through
    // UpdateScore.
    if (_showScoreTable && _scoreRecordsContainer) {
        AnItemsPanel::RefillItems<BindableDataStore>(
            &_scoreRecordsContainer->Content()->Owner(), _scoreRecordPrefab, _scoreTable.Top,
            [this](BindableDataStore& row, const ScoreItem& score) { SetScoreRecord(row, score); });
    } else if (!_showScoreTable && _recordsContainer) {
        AnItemsPanel::RefillItems<LeaderboardScoreGroupViewModel>(
            &_recordsContainer->Content()->Owner(), _recordPrefab, CurrentSetting().Rewards,
            [this](LeaderboardScoreGroupViewModel& row, const ScoreGroup& group) { SetRewardRecord(row, group); });
    }
}

Task<> LeaderboardsWindow::CentreOnPlayer() {
    // Waits a frame so that the heights are read after the refill rather than during it.
    co_await NextFrame();
    CustomScrollRect& table = _showScoreTable ? *_scoreRecordsContainer : *_recordsContainer;
    RectTransform& content = *table.Content();
    const int rows = table.GetCountActiveItems();
    // Also keeps the division below from dividing by zero.
    if (rows == 0) co_return;
    // Places count from 1 and rows from 0. A place of 0 gives row -1, which the clamp turns into
    // the top of the list.
    const int row = _showScoreTable ? _me.Place - 1 : _reachedRewardIndex;
    const float view = RectTransform::Of(*content.Owner().Parent()).Height();
    // Puts the row's top edge in the middle of the view. With a content height of 1000, 20 rows
    // and a view of 300, row 10 gives 500 - 150 = 350.
    const float wanted = content.Height() * static_cast<float>(row) / static_cast<float>(rows) - view / 2;
    // In that example the range is 0 to 700, so row 1 at -100 stops at 0 and row 19 at 800 stops
    // at 700. The inner max keeps the upper limit from falling below 0 when the content is shorter
    // than the view.
    content.SetAnchoredPosition(
        {content.AnchoredPosition().x, std::clamp(wanted, 0.0f, std::max(0.0f, content.Height() - view))});
}

void LeaderboardsWindow::OfferPendingReward() {
    if (!WaitingClaim()) return;
    const auto pending = PendingLeague();
    if (!pending) return;
    const std::vector<ScoreGroup>& leagues = CurrentSetting().Rewards;
    // A league number beyond the board's list falls back to an empty group instead of reading past
    // the end.
    const ScoreGroup league = *pending < leagues.size() ? leagues[*pending] : ScoreGroup();
    // The first league decides how the whole board is worded: a value of 5 reads TOP 5% on a
    // percentage board, and other boards show the league's name.
    const bool byPercent = leagues.at(0).Type == EScoreGroup::TopPercent;
    _claimLeaderboardPopup->Open(
        {.MessageParams =
             TextParams{byPercent ? Format("TOP {0}%", league.Value) : Game::LocalizerFunc(league.NameLocalizationKey)},
         .MessageIcon = UIInfo::Current().GetLeagueIcon(league.LeagueImage),
         .CustomData = byPercent,
         .OnRightChoiceClick = {this, &LeaderboardsWindow::Claim}});
}

void LeaderboardsWindow::Claim() {
    // The reward comes back as gained loot, whose window brings this one back from history.
    static_cast<void>(Game::ProfileApi().ClaimLeaderboard(CurrentSetting().Id));
}

}  // namespace lobby_ui
