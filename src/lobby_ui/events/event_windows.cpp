/*
 * Runs the list of events and the window of one match group. A tap on an active event's tile opens
 * the group window with the group and the event's start date. Show reads these from the history
 * data, and the bound properties then derive the cards, the time left, the reward line and the
 * leaderboard standing from them. Payments, claims and the standing arrive asynchronously, and the
 * standing and claims rebind what depends on them afterwards.
 */
#include "lobby_ui/events/event_windows.h"

#include <cmath>

#include "engine/canvas/layout/rect_transform.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/leaderboards/leaderboard_window_base.h"
#include "lobby_ui/leaderboards/standing.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

constexpr size_t kTilesInView = 3;
constexpr float kLayoutDelay = 0.1f;

TimeSpan TimeUntil(DateTime date) {
    // A date that has passed counts as zero time left, so no countdown goes negative.
    return std::max(TimeSpan(), date - DateTime::UtcNow());
}

std::string RoughTimeUntil(DateTime date) {
    constexpr int kMinuteStep = 5;
    const TimeSpan left = TimeUntil(date);
    // Dividing and multiplying by the step rounds the minutes down to a multiple of five: 47 shows
    // as 45, and 4 as 00.
    return Format("{0}d {1:00}:{2:00}", left.Days(), left.Hours(), left.Minutes() / kMinuteStep * kMinuteStep);
}

}  // namespace

void AllEventsWindow::Describe(TypeBuilder<AllEventsWindow>& type) {
    using Self = AllEventsWindow;
    type.Base<UIWindow>().Bindable("Events", &Self::Events);
}

Collection AllEventsWindow::Events() {
    std::vector<const EventInfo*> events = Game::Info().Events().GetAllVisibleEvents();
    // Placeholders fill a short list. One event becomes placeholder, event, placeholder; two get
    // one on each side, four tiles in all; three get one at the end; four or more get none. The
    // second test sees the size after the first insertion.
    if (events.size() < kTilesInView) events.insert(events.begin(), &_placeholders[0]);
    if (events.size() <= kTilesInView) events.push_back(&_placeholders[1]);
    return Collection::Of<BindableDataStore>(
        events, [this](BindableDataStore& tile, const EventInfo* event) { SetupTile(tile, *event); });
}

void AllEventsWindow::SetupTile(BindableDataStore& tile, const EventInfo& event) {
    tile.MainObject = &event;
    // Cleared before the early return below, so a tile that is set up as empty keeps no click from
    // an earlier event.
    tile.Click = {};
    tile.SetValue("IsEmpty", event.MatchGroup.IsNone());
    if (event.MatchGroup.IsNone()) return;
    tile.SetValue("Name", event.NameKey());
    tile.SetValue("Description", event.DescriptionKey());
    tile.SetValue("State", event.IsActive());
    tile.SetValue("IsPvp", event.MatchGroup.IsSubCategory(EMatchGroup::Challenges));
    tile.SetValue("BackSprite", LoadAssetTypedSync<Sprite>(event.BackSpriteRef));
    tile.SetValue("DateStart", RoughTimeUntil(event.StartDate));
    tile.SetValue("DateEnd", RoughTimeUntil(event.EndDate));
    // The click holds the event by reference, so the event must outlive the tile; the tiles are
    // given design data or this window's own placeholders.
    tile.Click = [&event](BindableDataStore&) { OpenEvent(event); };
}

void AllEventsWindow::OpenEvent(const EventInfo& event) {
    if (!event.IsActive()) return;
    // The start date becomes the window's _openDate, by which Matches asks the group for its
    // available matches.
    const MatchGroupViewModelWindow::Data data{event.MatchGroup, event.StartDate};
    if (event.MatchGroup.IsSubCategory(EMatchGroup::Events)) MetaGameView::Current().PvpEventWindow().Open(data);
    if (IsPve(event.MatchGroup)) MetaGameView::Current().PveEventWindow().Open(data);
}

// Select, LoadBoardPosition and RebindProgressAfterLayout pass some of these names to
// RebindProperty as plain strings, so a renamed property has to be renamed there too.
void MatchGroupViewModelWindow::Describe(TypeBuilder<MatchGroupViewModelWindow>& type) {
    using Self = MatchGroupViewModelWindow;
    type.Base<UIWindow>()
        .Field("_selectedMatchViewModel", &Self::_selectedMatchViewModel)
        .Field("_rewardLineContainer", &Self::_rewardLineContainer)
        .Field("_rewardLineItemPrefab", &Self::_rewardLineItemPrefab)
        .Field("_rewardLineProgressOffset", &Self::_rewardLineProgressOffset)
        .Field("_showBoardPosition", &Self::_showBoardPosition)
        .Bindable("Matches", &Self::Matches)
        .Bindable("IsStartMissionLocked", &Self::IsStartMissionLocked)
        .Bindable("EventTimeLeft", &Self::EventTimeLeft)
        .Bindable("RewardLineProgress", &Self::RewardLineProgress)
        .Bindable("EventName", [](const Self& self) { return self._group->Name(); })
        .Bindable("Title", [](const Self& self) { return Game::LocalizerFunc(self._group->Type().LocalizeNameKey()); })
        .Bindable("Description",
                  [](const Self& self) { return Game::LocalizerFunc(self._group->Type().LocalizeDescriptionKey()); })
        .Bindable(
            "IsMatchSelected",
            [](const Self& self, Object* card) { return self._selectedMatch && &self._selectedMatch->Owner() == card; })
        .Bindable("LineRewardScore", [](const Self& self) { return self._rewardLineScore; })
        .Bindable("PointsToNextReward",
                  [](const Self& self) {
                      return Format("{0} / <color=#00d3ff>{1}</color>", self.Line().Score, self.Line().NextTarget());
                  })
        .Bindable("HaveRewardSimple", [](const Self& self) { return !self._group->Rewards().GetRewards().empty(); })
        .Bindable("HaveRewardBoard", [](const Self& self) { return !self._group->Rewards().Boards.empty(); })
        .Bindable("HaveRewardLine", [](const Self& self) { return self._group->Rewards().Line != nullptr; })
        .Bindable("HaveBoardRewards", [](const Self& self) { return self._myScoreGroup != nullptr; })
        .Bindable("BoardScore", [](const Self& self) { return self._myScoreItem.Score; })
        .Bindable("BoardPlace", [](const Self& self) { return self._myScoreItem.Place; })
        .Bindable("BoardRewardItem1", [](const Self& self) { return self.MyLeague().Reward1.Pack(); })
        .Bindable("BoardRewardItem2", [](const Self& self) { return self.MyLeague().Reward2.Pack(); })
        .Bindable("BoardRewardItem3", [](const Self& self) { return self.MyLeague().Reward3.Pack(); })
        .Bindable("ShowButtonsPrevNext", [](const Self&) { return true; })
        .Bindable("PriceReset",
                  [](const Self&, std::string_view pattern) {
                      return FormatParams(pattern, {Game::Info().Quests().ContractsResetPrice().Amount});
                  })
        .Callable("StartMatch", &Self::StartMatch)
        .Callable("OpenBoards", &Self::OpenBoards)
        .Callable("OpenBoardsLegacy", &Self::OpenBoardsLegacy)
        .Callable("OpenRewardInfo", [](Self&, int) {});
}

void MatchGroupViewModelWindow::Show(bool fromHistory) {
    // From history as well: a lobby loaded again after a battle shows a new window, with no group or score of its own.
    const auto& [group, openDate] = HistoryData().As<Data>();
    _group = &group.RequiredInfo<MatchGroupInfo>();
    _openDate = openDate;
    // Read once per show; Line() and the "LineRewardScore" property use this copy until the next
    // show.
    _rewardLineScore = Game::ProfileCache().Matches().GetLineScore(*_group);
    if (_showBoardPosition) Spawn(LoadBoardPosition());
    // Emptied before the base shows the window: Matches selects the first card it sets up only
    // while nothing is selected, and emptying it later would drop that choice.
    _selectedMatch = {};
    UIWindow::Show(fromHistory);
    Spawn(RebindProgressAfterLayout());
}

// RewardLineProgress answers 0 while the container has no width, so the bar is bound once more
// after the layout has had time to run.
Task<> MatchGroupViewModelWindow::RebindProgressAfterLayout() {
    co_await Delay(kLayoutDelay);
    RebindProperty("RewardLineProgress");
}

Collection MatchGroupViewModelWindow::Matches() {
    return Collection::Of<MatchSettingViewModel>(_group->GetAvailableMatches(_openDate),
                                                 [this](MatchSettingViewModel& card, const MatchInfo* match) {
                                                     card.Setup(match->Type());
                                                     card.CustomClickAction({this, &MatchGroupViewModelWindow::Select});
                                                     // The first card set up becomes the selection; the
                                                     // later ones find it taken.
                                                     if (!_selectedMatch) Select(card);
                                                 });
}

void MatchGroupViewModelWindow::Select(MatchSettingViewModel& card) {
    _selectedMatch = &card;
    _selectedMatchViewModel->Setup(card.MatchId(), card.MatchSettings());
    // These two properties read _selectedMatch, so they are bound again with each new selection.
    RebindProperty({"IsMatchSelected", "IsStartMissionLocked"});
}

bool MatchGroupViewModelWindow::IsStartMissionLocked() const {
    // Having no selection counts as locked.
    return !_selectedMatch || _selectedMatch->IsLocked();
}

Task<> MatchGroupViewModelWindow::StartMatch() {
    // A second tap while the entry is being paid for paid it twice.
    if (!_selectedMatch || _isPaying) co_return;
    // Copied before the wait, since another card may be selected meanwhile: the match paid for is
    // the one that starts.
    const EntityType match = _selectedMatch->MatchId();
    if (_group->PlayWithPrice()) {
        _isPaying = true;
        const ApiResponse payment = co_await Game::ProfileApi().TryBuyMatchEnter(match);
        // Reset before the answer is examined, so a refused payment leaves the button usable.
        _isPaying = false;
        if (!payment.IsOk()) {
            Debug::LogError("[MatchGroupViewModelWindow] - StartMatch: Not enough tokens");
            co_return;
        }
    }
    MetaGameView::Current().StartMatch(match, false);
}

std::string MatchGroupViewModelWindow::EventTimeLeft() const {
    const EventInfo* event = Game::Info().Events().GetEventInfoFor(_group->Type());
    // A group without an event shows no countdown; one whose event has ended shows "0d 00:00:00".
    if (!event) return "";
    const TimeSpan left = TimeUntil(event->EndDate);
    return Format("{0}d {1:00}:{2:00}:{3:00}", left.Days(), left.Hours(), left.Minutes(), left.Seconds());
}

// Built anew on each call, so the claimed count is the profile's current one while the score is
// the one taken in Show. A group without a reward line gets an empty value, which
// RewardLineProgress recognises by its lack of steps.
EventRewardLine MatchGroupViewModelWindow::Line() const {
    if (!_group->Rewards().Line) return {};
    const MatchStore& matches = Game::ProfileCache().Matches();
    return {_group->Rewards().Line->Items(), _rewardLineScore, matches[_group->Type()].GetLineRewardClaimedCount()};
}

float MatchGroupViewModelWindow::RewardLineProgress() const {
    const EventRewardLine line = Line();
    // With no steps to reach, the bar is full.
    if (line.Steps.empty()) return 1;
    const float width = RectTransform::Of(*_rewardLineContainer).Width();
    // A line that is not laid out yet has no width, and its bar an infinite fill.
    if (width <= 0) return 0;
    // The offset is turned into a fraction of the bar's width: 20 on a width of 400 is 0.05.
    const float progress = line.Progress(_rewardLineProgressOffset / width);
    if (!std::isnan(progress)) return progress;
    Debug::Log("[MatchGroupViewModelWindow] - RewardLineProgress: ");
    return 0;
}

void MatchGroupViewModelWindow::MakeBindReadyAndRebindAll() {
    UIWindow::MakeBindReadyAndRebindAll();
    // There is nothing to fill without a container, a group or a reward line, and a rebind can ask
    // before a group is set.
    if (!_rewardLineContainer || !_group || !_group->Rewards().Line) return;
    const EventRewardLine line = Line();
    // The state function keeps its own copy of the line, because the local one ends with this
    // call. A click claims the step, and the claim comes back here to refill the line.
    RefillRewardLine(
        *_rewardLineContainer, _rewardLineItemPrefab, line.Steps, [line](int index) { return line.StateOf(index); },
        this, [this](int index) { Spawn(ClaimLineReward(index)); });
}

Task<> MatchGroupViewModelWindow::ClaimLineReward(int index) {
    // The index is narrowed to one byte, so it must stay within 0 to 255.
    co_await Game::ProfileApi().ClaimLineReward(_group->Type(), static_cast<uint8_t>(index));
    // Refills the steps from the profile's claimed count after the claim has been answered.
    MakeBindReadyAndRebindAll();
}

// Uses the group's first leaderboard and that board's first set of prizes; both lists are checked
// for being empty before they are read.
Task<> MatchGroupViewModelWindow::LoadBoardPosition() {
    if (_group->Leaderboards().empty()) co_return;
    const LeaderboardInfo& board = *_group->Leaderboards().front();
    if (board.Rewards().Boards.empty()) co_return;  // a board without prizes has no standing to show
    const Standing standing{board.Rewards().Boards.at(0),
                            co_await LeaderboardWindowBase::GetLeaderboardScoreResult(board.Type())};
    _myScoreItem = standing.Result.Me;
    // "HaveBoardRewards" is true once this is not null, so a standing without a league shows no
    // board rewards.
    _myScoreGroup = standing.League();
    RebindProperty(
        {"HaveBoardRewards", "BoardScore", "BoardPlace", "BoardRewardItem1", "BoardRewardItem2", "BoardRewardItem3"});
}

// Opens the first of the reward boards, whereas OpenBoardsLegacy hands over the group's whole list
// of leaderboards. Each does nothing when its list is empty.
void MatchGroupViewModelWindow::OpenBoards() {
    if (!_group->Rewards().Boards.empty())
        MetaGameView::Current().LeaderboardsWindow().Open(_group->Rewards().Boards.front());
}

void MatchGroupViewModelWindow::OpenBoardsLegacy() {
    if (!_group->Leaderboards().empty()) MetaGameView::Current().LeaderboardsWindow().Open(_group->Leaderboards());
}

}  // namespace lobby_ui
