/*
 * Feeds the compact board and the single league rows of a board. Setup of the compact board keeps
 * the board and starts Refresh, which waits for the result, works out the player's league, fills
 * the rows and rebinds. Its standing bindings come from Standing, which is built from the board
 * and the last result at each call. A league row just copies what it is given and exposes it.
 */
#include "lobby_ui/leaderboards/leaderboard_view_models.h"

#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/leaderboards/leaderboard_window_base.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
namespace {

constexpr int kShownRows = 5;

}  // namespace

void LeaderboardViewModelLite::Describe(TypeBuilder<LeaderboardViewModelLite>& type) {
    using Self = LeaderboardViewModelLite;
    type.Base<APropertyBindableBehaviour>()
        .Field("_scoreRecordsContainer", &Self::_scoreRecordsContainer)
        .Field("_scoreRecordPrefab", &Self::_scoreRecordPrefab)
        .Field("_myRecord", &Self::_myRecord);
    Standing::AddTo<&Self::CurrentStanding>(type);
}

void LeaderboardViewModelLite::Setup(const LeaderboardReward& boardReward) {
    // Only the address is kept, so the board has to outlive this view.
    _leaderboardReward = &boardReward;
    // The task stays in a member while it waits for the result, and its errors go to the log
    // rather than to the caller.
    _refresh = Refresh();
    _refresh.LogErrors();
    // Lets the view bind without waiting for the service. Refresh binds again when it has the
    // result.
    MakeBindReadyAndRebindAll();
}

Task<> LeaderboardViewModelLite::Refresh() {
    _scores = co_await LeaderboardWindowBase::GetLeaderboardScoreResult(_leaderboardReward->Id);
    // Set before the rows are filled, because SetScoreRecord passes it on to recognise the
    // player's row.
    _me = _scores.Me;
    const ScoreGroup* league = CurrentStanding().League();
    // League gives null when the player reaches none, and the optional is then empty.
    _myScoreGroup = league ? std::optional(*league) : std::nullopt;
    // The row limit matches the list below, as a player in ninth place has no row here to lie
    // over.
    if (_myRecord) CurrentStanding().ShowMyRecord(*_myRecord, kShownRows);
    if (_scoreRecordsContainer) {
        // A span's first must not ask for more than it holds: 3 entries give 3 rows, 100 give 5
        // and an empty result gives none.
        const auto rows = std::span(_scores.Top).first(std::min<size_t>(kShownRows, _scores.Top.size()));
        AnItemsPanel::RefillItems<BindableDataStore>(
            &_scoreRecordsContainer->Content()->Owner(), _scoreRecordPrefab, rows,
            [this](BindableDataStore& row, const ScoreItem& score) { SetScoreRecord(row, score); });
    }
    MakeBindReadyAndRebindAll();
}

void LeaderboardViewModelLite::SetScoreRecord(BindableDataStore& widget, const ScoreItem& score) {
    Standing::FillScoreRow(widget, score, _me, _myRecord);
}

void LeaderboardScoreGroupViewModel::Describe(TypeBuilder<LeaderboardScoreGroupViewModel>& type) {
    using Self = LeaderboardScoreGroupViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("IsReached", &Self::_isReached)
        .Bindable("IsOffset", &Self::_isOffset)
        .Bindable("GroupType", [](const Self& row) { return row._scoreGroup.Type; })
        .Bindable("Value", [](const Self& row) { return row._scoreGroup.Value; })
        .Bindable("Icon", [](const Self& row) { return UIInfo::Current().GetLeagueIcon(row._scoreGroup.LeagueImage); })
        .Bindable("Name", [](const Self& row) { return LeagueName(row._scoreGroup); })
        .Bindable("Reward1", [](const Self& row) { return row._scoreGroup.Reward1.Pack(); })
        .Bindable("Reward2", [](const Self& row) { return row._scoreGroup.Reward2.Pack(); })
        .Bindable("Reward3", [](const Self& row) { return row._scoreGroup.Reward3.Pack(); })
        .Bindable("Reward1Exist", [](const Self& row) { return !row._scoreGroup.Reward1.IsEmpty(); })
        .Bindable("Reward2Exist", [](const Self& row) { return !row._scoreGroup.Reward2.IsEmpty(); })
        .Bindable("Reward3Exist", [](const Self& row) { return !row._scoreGroup.Reward3.IsEmpty(); });
}

void LeaderboardScoreGroupViewModel::Setup(const ScoreGroup& scoreGroup, bool isReached, bool isOffset) {
    _scoreGroup = scoreGroup;
    _isReached = isReached;
    _isOffset = isOffset;
    MakeBindReadyAndRebindAll();
}

}  // namespace lobby_ui
