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
#include "lobby_ui/assets/ui_info.h"
#include "modes/results/match_result_manager.h"
#include "net/game/game.h"
#include "ui/panels/items_panel.h"

namespace hud {
namespace {

constexpr float kFakeInviteSeconds = 0.8f;
constexpr float kOutOfLivesAlpha = 0.1f;

bool HasScoreTable() {
    return GameWorldView::Current() && LocalWorld().LocalSessionExists();
}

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
        .Field("_refreshFrames", &Self::_refreshFrames)
        .Bindable("Conditions",
                  [](const Self&) {
                      return HasScoreTable() ? ScoreboardGoalRows(LocalWorld().LocalPlayerData()) : Collection();
                  })
        .Bindable("MatchMinutesLeft", [](const Self&) { return LocalWorld().ClockTimeLeft().Minutes(); })
        .Bindable("MatchSecondsLeft", [](const Self&) { return LocalWorld().ClockTimeLeft().Seconds(); })
        .Bindable("IsMatchFinish", &Self::IsMatchFinish)
        .Bindable("ShowNextButton", &Self::IsMatchFinish)
        .Callable("Next", &Self::Close);
}

bool StatsWindow::IsMatchFinish() {
    return LocalGame().State() == GameMode::EState::Ending || LocalGame().State() == GameMode::EState::Done;
}

int StatsWindow::TeamOf(bool enemy) const {
    if (!_enemyRecordsContainer) return ScoreTable::kAllTeams;
    const int own = LocalWorld().LocalPlayerTeam();
    return enemy ? 1 - own : own;
}

bool StatsWindow::IsWinning(bool, int place) const {
    const auto* rules = LocalMatch().ExtAs<MatchInfoExtDM>();
    return rules && place < rules->WinnersCount;
}

void StatsWindow::Show(bool fromHistory) {
    FillList(_recordsContainer, false);
    FillList(_enemyRecordsContainer, true);
    UIWindow::Show(fromHistory);
}

void StatsWindow::Update() {
    if (!HasScoreTable()) return;
    RebindProperty({"IsMatchFinish", "ShowNextButton", "MatchMinutesLeft", "MatchSecondsLeft"});
    CustomUpdate();
    if (Time::FrameCount() % std::max(_refreshFrames, 1) != 0) return;
    RefreshList(_recordsContainer, false);
    RefreshList(_enemyRecordsContainer, true);
}

void StatsWindow::FillList(Object* container, bool enemy) {
    if (!container || !HasScoreTable()) return;
    int place = 0;
    AnItemsPanel::RefillItems<BindableDataStore>(
        container, _recordPrefab, GetSortedScore(TeamOf(enemy)),
        [&](BindableDataStore& row, const ScoreRecord& record) { SetRecord(row, record, enemy, place++); });
}

void StatsWindow::RefreshList(Object* container, bool enemy) {
    if (!container) return;
    const std::vector<ScoreRecord> records = GetSortedScore(TeamOf(enemy));
    for (int place = 0; place < std::min<int>(container->ChildCount(), std::ssize(records)); ++place) {
        auto& row = container->Child(place).Require<BindableDataStore>();
        SetRecord(row, records[place], enemy, place);
        row.MakeBindReadyAndRebindAll();
    }
}

void StatsWindow::SetRecord(BindableDataStore& row, const ScoreRecord& record, bool enemy, int place) {
    const PlayerData& player = ScorerOf(record);
    const bool isWinning = IsWinning(enemy, place);
    const int finalScore = MatchResultManager::CalculateFinalBattleScore(
        LocalMatch(), LocalGame().Settings().LinesTeamLess(), isWinning ? EWinState::Win : EWinState::Defeat,
        record.Score, place, player.Level);

    row.MainObject = record;
    row.SetValue("Name", player.Nickname());
    row.SetValue("Rank", UIInfo::Current().GetRankIcon(player.Rank));
    row.SetValue("Level", player.Level);
    row.SetValue("Kills", record.Kills);
    row.SetValue("Death", record.Death);
    row.SetValue("Score", record.Score);
    row.SetValue("AddScore", finalScore - record.Score);
    row.SetValue("IsLocal", player.IsLocal());
    row.SetValue("IsWin", isWinning);
    row.SetValue("IsMatchFinish", IsMatchFinish());
    row.SetValue("BoardPlace", place);
    row.SetValue("Place", place + 1);
    row.SetValue("PublicId", player.Uid);
    row.SetValue("CanInvite", IsMatchFinish() && !player.IsLocal());
    SetOwnValues(row, player);
    row.Click = {this, [this](BindableDataStore& clicked) {
                     if (clicked.GetBoolean("CanInvite")) Spawn(AddFriendAsync(clicked.GetInt64("PublicId")));
                 }};
}

// Bots pass for players, so inviting one looks the same.
Task<> StatsWindow::AddFriendAsync(uint64_t uid) {
    const std::string publicId = uid != 0 ? PublicId(uid).ToString() : "";
    EMessageStatus status = EMessageStatus::Ok;
    if (PublicId::IsValid(publicId)) {
        status = (co_await Game::ProfileApi().Friend_SendInvite(publicId)).Status;
    } else {
        co_await Delay(kFakeInviteSeconds);
    }
    if (status == EMessageStatus::Ok) Game::LogInfo("Invite sent");
    if (status == EMessageStatus::IncorrectArguments) Game::LogWarning("Invalid friend Public Id");
}

void DeathMatchStatsWindow::Describe(TypeBuilder<DeathMatchStatsWindow>& type) {
    type.Base<StatsWindow>();
}

std::vector<ScoreRecord> DeathMatchStatsWindow::GetSortedScore(int team) const {
    std::vector<ScoreRecord> records =
        LocalGame().Score.Table.GetSortedScores(ScoresSortingOrder::Score_Deaths_Time, team);
    std::stable_partition(records.begin(), records.end(),
                          [](const ScoreRecord& record) { return !ScorerOf(record).IsFinisher(); });
    return records;
}

void TeamDeathMatchStatsWindow::Describe(TypeBuilder<TeamDeathMatchStatsWindow>& type) {
    using Self = TeamDeathMatchStatsWindow;
    type.Base<StatsWindow>()
        .Bindable("TeamScoresVisible", [](const Self&) { return true; })
        .Bindable("Team1Score", [](const Self& self) { return self.ScoreOf(false); })
        .Bindable("Team2Score", [](const Self& self) { return self.ScoreOf(true); })
        .Bindable("IsVictory", [](const Self& self) { return self.ScoreOf(false) > self.ScoreOf(true); })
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
    RebindProperty({"Team1Score", "Team2Score", "IsVictory", "IsDraw", "IsDefeat"});
}

void LastStandStatsWindow::Describe(TypeBuilder<LastStandStatsWindow>& type) {
    using Self = LastStandStatsWindow;
    type.Base<StatsWindow>()
        .Bindable("PlayersCounter", [](const Self& self) { return self.PlayersCounter(false); })
        .Bindable("PlayersCounterEnemy", [](const Self& self) { return self.PlayersCounter(true); });
}

int LastStandStatsWindow::LivesOf(const PlayerData& player) {
    const auto* rules = LocalMatch().ExtAs<MatchInfoExtLastStand>();
    return rules ? rules->LifesCount - player.TotalDeaths : 0;
}

std::string LastStandStatsWindow::PlayersCounter(bool enemy) const {
    if (!HasScoreTable()) return {};
    const auto standing =
        LocalGame().Score.Table.GetScores(TeamOf(enemy), [](const PlayerData& player) { return LivesOf(player) > 0; });
    // Out of the seats that the list shows: a team holds half of a team match's.
    const int seats = GetPlayerCount(LocalGame().Settings().Players());
    return Format("{0}/{1}", standing.size(), TeamOf(enemy) == ScoreTable::kAllTeams ? seats : seats / 2);
}

std::vector<ScoreRecord> LastStandStatsWindow::GetSortedScore(int team) const {
    using enum ScoresSortingOrder;
    const bool isRunning = LocalGame().State() == GameMode::EState::GameLoop;
    return LocalGame().Score.Table.GetSortedScores(isRunning ? Deaths_Scores_Time : Score_Deaths_Time, team);
}

void LastStandStatsWindow::SetOwnValues(BindableDataStore& row, const PlayerData& player) const {
    row.SetValue("Lives", LivesOf(player));
    row.SetValue("IsAliveAlpha", LivesOf(player) > 0 ? 1.0f : kOutOfLivesAlpha);
}

}  // namespace hud
