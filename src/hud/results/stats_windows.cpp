/*
 * Shows the scoreboards of running and finished matches, with one base window and a variant per
 * kind of mode. Opening fills the lists with rows; updates then rewrite those rows in place from
 * freshly sorted scores, while the variants decide the sort order, how often to refresh and which
 * extra values a row carries. A shared counter gives each row its place, so records must be handed
 * over in sorted order. After the match ends, a click on a row invites its player as a friend.
 */
#include "hud/results/stats_windows.h"

#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "gamedata/ids/public_id.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/match_goals.h"
#include "hud/screen/player_ui.h"
#include "lobby_ui/assets/ui_info.h"
#include "modes/results/match_result_manager.h"
#include "net/game/game.h"
#include "ui/panels/items_panel.h"

namespace hud {
namespace {

constexpr float kFakeInviteSeconds = 0.8f;
constexpr float kOutOfLivesAlpha = 0.1f;
constexpr int kOtherTeamOfOneList = 2;  // what the one-list board counts as the others

// Current() is tested first, so LocalWorld() is reached only once a view exists.
bool HasScoreTable() {
    return GameWorldView::Current() && LocalWorld().LocalSessionExists();
}

// An id that finds no player yields the shared PlayerData::None, so rows can be filled without a
// null check.
const PlayerData& ScorerOf(const ScoreRecord& record) {
    const PlayerData* player = EntitiesWorld::TryGetPlayerData(record.Id);
    return player ? *player : PlayerData::None;
}

}  // namespace

void StatsWindow::Describe(TypeBuilder<StatsWindow>& type) {
    using Self = StatsWindow;
    type.Base<UIWindow>()
        .Field("_recordsContainer", &Self::_recordsContainer)
        .Field("_enemyRecordsContainer", &Self::_enemyRecordsContainer)
        .Field("_recordPrefab", &Self::_recordPrefab)
        .Field("_rewardDeliveryKey", &Self::_rewardDeliveryKey)
        .Bindable("Conditions",
                  [](const Self&) {
                      return HasScoreTable() ? ScoreboardGoalRows(LocalWorld().LocalPlayerData()) : Collection();
                  })
        .Bindable("MatchMinutesLeft", [](const Self&) { return LocalGame().MatchTimeLeft().Minutes(); })
        .Bindable("MatchSecondsLeft", [](const Self&) { return LocalGame().MatchTimeLeft().Seconds(); })
        .Bindable("IsMatchFinish", &Self::IsMatchFinish)
        .Bindable("ShowNextButton", &Self::IsMatchFinish)
        .Callable("Next", &Self::Close)
        .Callable("Close", &Self::Close);
}

// Inside the class the name PlayerUI means this method, so the type needs its hud:: prefix.
hud::PlayerUI& StatsWindow::PlayerUI() const {
    return dynamic_cast<hud::PlayerUI&>(Manager());
}

bool StatsWindow::IsMatchFinish() {
    return LocalGame().State() == GameMode::EState::Ending || LocalGame().State() == GameMode::EState::Done;
}

// One list takes all teams, whichever side is asked for. With two, 1 - own gives the other side,
// which relies on teams numbered 0 and 1.
int StatsWindow::TeamOf(bool enemy) const {
    if (!HasTwoLists()) return ScoreTable::kAllTeams;
    const int own = LocalWorld().LocalPlayerTeam();
    return enemy ? 1 - own : own;
}

// Places count from 0: a WinnersCount of 3 makes places 0, 1 and 2 win and place 3 lose. Without
// match info or the DM extension no place wins.
bool StatsWindow::IsWinning(int place) const {
    const auto* rules = _matchInfo ? _matchInfo->ExtAs<MatchInfoExtDM>() : nullptr;
    return rules && place < rules->WinnersCount;
}

void StatsWindow::Show(bool fromHistory) {
    // Set before the lists are filled, because SetRecord and IsWinning read it.
    if (HasScoreTable()) _matchInfo = &LocalMatch();
    FillList(_recordsContainer, false);
    if (HasTwoLists()) FillList(_enemyRecordsContainer, true);
    WindowRebindAll();
    UIWindow::Show(fromHistory);
}

void StatsWindow::Update() {
    if (HasScoreTable()) CustomUpdate();
}

void StatsWindow::RefreshLists() {
    RefreshList(_recordsContainer, false);
    if (HasTwoLists()) RefreshList(_enemyRecordsContainer, true);
}

void StatsWindow::FillList(Object* container, bool enemy) {
    if (!container || !HasScoreTable()) return;
    // Each list starts over at place 0, so with two lists both have a leader of their own.
    _recordIndex = 0;
    BeginList(enemy);
    AnItemsPanel::RefillItems<BindableDataStore>(
        container, _recordPrefab, GetSortedScore(TeamOf(enemy)),
        [this](BindableDataStore& row, const ScoreRecord& record) { SetRecord(row, record); });
}

// Rewrites existing rows and creates or removes none: 8 rows and 10 records update 8 rows.
// Inactive children and those without a data store are skipped, so records go to the remaining
// rows in child order.
void StatsWindow::RefreshList(Object* container, bool enemy) {
    if (!container) return;
    _playersScoreList.clear();
    for (int index = 0; index < container->ChildCount(); ++index) {
        Object& child = container->Child(index);
        if (auto* row = child.Get<BindableDataStore>(); row && child.ActiveSelf()) _playersScoreList.push_back(row);
    }
    const std::vector<ScoreRecord> records = GetSortedScore(TeamOf(enemy));
    _recordIndex = 0;
    BeginList(enemy);
    for (size_t index = 0; index < std::min(_playersScoreList.size(), records.size()); ++index) {
        SetRecord(*_playersScoreList[index], records[index]);
        _playersScoreList[index]->MakeBindReadyAndRebindAll();
    }
}

void StatsWindow::SetRecord(BindableDataStore& row, const ScoreRecord& record) {
    const PlayerData& player = ScorerOf(record);
    // The place comes from the counter and not from the record, so the order of calls is the
    // ranking, and the increment at the end must happen once per row.
    const int place = _recordIndex;
    const uint16_t finalScore = MatchResultManager::CalculateFinalBattleScore(
        _matchInfo ? *_matchInfo : LocalMatch(), LocalGame().Settings().LinesTeamLess(),
        IsWinning(place) ? EWinState::Win : EWinState::Defeat, record.Score, place, player.Level);

    row.MainObject = record;
    row.SetValue("Name", player.Nickname());
    row.SetValue("Rank", UIInfo::Current().GetRankIcon(player.Rank));
    row.SetValue("Level", player.Level);
    row.SetValue("Kills", record.Kills);
    row.SetValue("Death", record.Death);
    row.SetValue("IsLocal", player.IsLocal());
    row.SetValue("Score", record.Score);
    // What the final score adds to the battle score: 130 and 100 give 30. Subtracting as int lets
    // 90 and 100 give -10.
    row.SetValue("AddScore", static_cast<int>(finalScore) - static_cast<int>(record.Score));
    row.SetValue("IsMatchFinish", IsMatchFinish());
    row.SetValue("BoardPlace", place);
    // What the row shows: the place counted from 0 would read 0 for the leader, and a row's binders cannot add one.
    row.SetValue("Place", place + 1);
    row.SetValue("PublicId", player.Uid);
    row.SetValue("ShowInvite", false);
    SetOwnValues(row, record, player);
    // Rows gain the click only once the match is over; a refresh after the end sets it on rows
    // built earlier.
    if (IsMatchFinish()) row.Click = {this, [](BindableDataStore& clicked) { AddFriendClickHandler(clicked); }};
    ++_recordIndex;
}

void StatsWindow::AddFriendClickHandler(BindableDataStore& row) {
    // The row owns the request, and logs what it throws.
    const auto id = static_cast<uint64_t>(row.GetInt64("PublicId"));
    row.Spawn(id != 0 ? AddFriendAsync(PublicId(id).ToString()) : AddFakeFriendAsync());
}

// The id is taken by value because the coroutine outlives the temporary string that the click
// handler passes; a reference would dangle after the first suspension.
Task<> StatsWindow::AddFriendAsync(std::string publicId) {
    if (publicId.empty() || !PublicId::IsValid(publicId)) {
        co_await AddFakeFriendAsync();
        co_return;
    }
    const EMessageStatus status = (co_await Game::ProfileApi().Friend_SendInvite(publicId)).Status;
    if (status == EMessageStatus::Ok) Game::LogInfo("Invite sent");
    if (status == EMessageStatus::IncorrectArguments) Game::LogWarning("Invalid friend Public Id");
}

// Bots pass for players, so inviting one looks the same.
Task<> StatsWindow::AddFakeFriendAsync() {
    co_await Delay(kFakeInviteSeconds);
    Game::LogInfo("Invite sent");
}

void DeathMatchStatsWindow::Describe(TypeBuilder<DeathMatchStatsWindow>& type) {
    type.Base<StatsWindow>();
}

std::vector<ScoreRecord> DeathMatchStatsWindow::GetSortedScore(int team) const {
    std::vector<ScoreRecord> records =
        LocalGame().Score.Table.GetSortedScores(ScoresSortingOrder::Score_Deaths_Time, team);
    // Finishers move behind the others while the sort order holds within both groups: A, finisher
    // F, B becomes A, B, F. An unstable partition could shuffle the ranking.
    std::stable_partition(records.begin(), records.end(),
                          [](const ScoreRecord& record) { return !ScorerOf(record).IsFinisher(); });
    return records;
}

void DeathMatchStatsWindow::CustomUpdate() {
    RebindProperty("IsMatchFinish");
    IsMatchFinish() ? RebindProperty("ShowNextButton") : RebindProperty({"MatchMinutesLeft", "MatchSecondsLeft"});
    RefreshLists();
}

void TeamDeathMatchStatsWindow::Describe(TypeBuilder<TeamDeathMatchStatsWindow>& type) {
    using Self = TeamDeathMatchStatsWindow;
    type.Base<StatsWindow>()
        .Field("_allyRecordsContainer", &Self::_recordsContainer)  // its own team's
        .Bindable("TeamScoresVisible", [](const Self&) { return true; })
        .Bindable("Team1Score", [](const Self& self) { return self.ScoreOf(false); })
        .Bindable("Team2Score", [](const Self& self) { return self.ScoreOf(true); })
        .Bindable("IsVictory", &Self::IsVictory)
        .Bindable("IsDraw", [](const Self& self) { return self.ScoreOf(false) == self.ScoreOf(true); })
        .Bindable("IsDefeat", [](const Self& self) { return self.ScoreOf(false) < self.ScoreOf(true); });
}

int TeamDeathMatchStatsWindow::ScoreOf(bool enemy) const {
    return TeamScore(LocalGame(), TeamOf(enemy));
}

std::vector<ScoreRecord> TeamDeathMatchStatsWindow::GetSortedScore(int team) const {
    return LocalGame().Score.Table.GetSortedScores(GetScoresSorting(LocalGame().Mode()), team);
}

void TeamDeathMatchStatsWindow::CustomUpdate() {
    // Only frames whose number divides by kRefreshFrames go on: a value of 10 would give frames 0,
    // 10 and 20. This spares the sorting and rebinding on the frames between.
    if (Time::FrameCount() % kRefreshFrames != 0) return;
    RebindProperty("IsMatchFinish");
    if (IsMatchFinish()) {
        RebindProperty({"ShowNextButton", "IsVictory", "IsDefeat", "IsDraw"});
    } else {
        RebindProperty({"MatchMinutesLeft", "MatchSecondsLeft", "Team1Score", "Team2Score"});
    }
    RefreshLists();
}

void LastStandStatsWindow::Describe(TypeBuilder<LastStandStatsWindow>& type) {
    using Self = LastStandStatsWindow;
    type.Base<StatsWindow>()
        .Field("_teamView", &Self::_teamView)
        .Bindable("PlayersCounter", [](const Self& self) { return self.PlayersCounter(false); })
        .Bindable("PlayersCounterEnemy", [](const Self& self) { return self.PlayersCounter(true); });
}

void LastStandStatsWindow::Show(bool fromHistory) {
    // Must come before the base Show, which fills the rows and thereby asks LivesOf about each
    // player.
    _lastStand = HasScoreTable() ? LocalMatch().ExtAs<MatchInfoExtLastStand>() : nullptr;
    StatsWindow::Show(fromHistory);
}

LastStandStatsWindow::LastStandScoreRecord LastStandStatsWindow::RecordOf(const ScoreRecord& record) const {
    return {record, LivesOf(ScorerOf(record))};
}

// With a LifesCount of 3 and 1 death, 2 lives are left. Without the mode's extension the answer is
// 0, which the board treats as out of lives.
int LastStandStatsWindow::LivesOf(const PlayerData& player) const {
    return _lastStand ? _lastStand->LifesCount - player.TotalDeaths : 0;
}

std::string LastStandStatsWindow::PlayersCounter(bool enemy) const {
    if (!HasScoreTable()) return {};
    // In team view the side picks the team; otherwise the first counter covers all teams and the
    // enemy one uses the constant above. With 4 players standing out of 10 the text is 4/10.
    const int team = _teamView ? TeamOf(enemy) : enemy ? kOtherTeamOfOneList : ScoreTable::kAllTeams;
    const auto standing =
        LocalGame().Score.Table.GetScores(team, [this](const PlayerData& player) { return LivesOf(player) > 0; });
    return Format("{0}/{1}", standing.size(), GetPlayerCount(LocalGame().Settings().Players()));
}

std::vector<ScoreRecord> LastStandStatsWindow::GetSortedScore(int team) const {
    using enum ScoresSortingOrder;
    // While the game loop runs, deaths rank first; in other states the score comes before them, so
    // rows may change places when the match ends.
    const bool isRunning = LocalGame().State() == GameMode::EState::GameLoop;
    return LocalGame().Score.Table.GetSortedScores(isRunning ? Deaths_Scores_Time : Score_Deaths_Time, team);
}

// SetRecord calls this after the shared values are set. One life left gives an alpha of 1 and none
// gives 0.1, so players out of lives stay listed but faint.
void LastStandStatsWindow::SetOwnValues(BindableDataStore& row, const ScoreRecord& record, const PlayerData&) const {
    const LastStandScoreRecord standing = RecordOf(record);
    row.SetValue("Lives", standing.Lives);
    row.SetValue("IsAliveAlpha", standing.Lives > 0 ? 1.0f : kOutOfLivesAlpha);
}

void LastStandStatsWindow::CustomUpdate() {
    RebindProperty("IsMatchFinish");
    IsMatchFinish() ? RebindProperty("ShowNextButton") : RebindProperty({"MatchMinutesLeft", "MatchSecondsLeft"});
    RefreshLists();
    // The counters are rebound after the end as well, unlike the clock.
    RebindProperty({"PlayersCounter", "PlayersCounterEnemy"});
}

}  // namespace hud
