/*
 * Feeds the HUD panels that show how the local match stands. On waking, a panel asks its own mode
 * test whether it serves the match and switches its object on or off. Update then calls the
 * panel's Refresh, which stores fresh numbers and rebinds the property names so that the bindings
 * read them again. The team panel rebinds its two scores and hands over to the shared score
 * refresh, while the last-stand panel counts lives and living enemies itself.
 */
#include "hud/instruments/game_mode_views.h"

#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"
#include "hud/screen/local_battle.h"
#include "hud/widgets/drone_marks.h"

namespace hud {
namespace {

// Relies on the order of the states: one that sorts before GameLoop gives 0, so the team's score
// is not asked for until play has begun.
int ScoreOnceBegun(int team) {
    return LocalGame().State() < GameMode::EState::GameLoop ? 0 : TeamScore(LocalGame(), team);
}

}  // namespace

void GameModeView::Describe(TypeBuilder<GameModeView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_mainHud", &GameModeView::_mainHud)
        .Bindable("MatchMinutesLeft", [] { return LocalGame().MatchTimeLeft().Minutes(); })
        .Bindable("MatchSecondsLeft", [] { return LocalGame().MatchTimeLeft().Seconds(); });
}

void GameModeView::Awake() {
    const bool serves = IsApplicableForGameMode(LocalGame().Mode());
    if (_mainHud) _mainHud->SetActive(serves);
    Owner().SetActive(serves);
}

void GameModeView::Update() {
    const GameMode::EState state = LocalGame().State();
    // The exchange runs only once the state has reached Ending, and it sets the flag as it reads
    // it, so the line is logged a single time.
    if (state >= GameMode::EState::Ending && !std::exchange(_matchFinishEntered, true)) {
        Debug::Log("[GameModeView] - OnStateChangedCore: ");
    }
    if (state == GameMode::EState::None || state == GameMode::EState::Done) return;
    Refresh();
}

void ScoreModeView::Describe(TypeBuilder<ScoreModeView>& type) {
    type.Base<GameModeView>()
        .Bindable("MyScore", &ScoreModeView::_myScore)
        .Bindable("MyRank", &ScoreModeView::_myRank)
        .Bindable("ShowScore", [] { return IsScoreBased(LocalGame().Mode()) && !IsPve(LocalGame().Mode()); })
        .Bindable("ScoreFactor", [] { return FactorOf(LocalGame().Score.GetMaxTeamScore()); });
}

float ScoreModeView::FactorOf(int score) {
    // Held as a float so that the division keeps its fraction: 15 points of 30 give 0.5.
    const float winScore = LocalGame().Settings().WinScore();
    return winScore > 0 ? score / winScore : 0;  // a match without a win score would fill its bar past all bounds
}

void ScoreModeView::Refresh() {
    const auto [score, place] = StandingOf(LocalWorld().LocalPlayerData());
    _myScore = score;
    // The place counts from 0, so place 0 is shown as rank 1.
    _myRank = place + 1;
    RebindProperty({"MatchMinutesLeft", "MatchSecondsLeft", "MyScore", "MyRank"});
    // The two team factors are bound by TeamDeathMatchView, which leaves their refresh to this
    // line.
    if (IsScoreBased(LocalGame().Mode())) RebindProperty({"ScoreFactor", "ScoreAllyFactor", "ScoreEnemyFactor"});
}

bool DeathMatchView::IsApplicableForGameMode(EGameMode mode) const {
    return mode == EGameMode::DeathMatch || mode == EGameMode::ScoredDeathMatch || mode == EGameMode::RoyalSandbox;
}

bool PveMatchView::IsApplicableForGameMode(EGameMode mode) const {
    return mode == EGameMode::PveShootTargets || mode == EGameMode::PveSimple;
}

void TeamDeathMatchView::Describe(TypeBuilder<TeamDeathMatchView>& type) {
    type.Base<ScoreModeView>()
        .Bindable("AllyTeamScore", &AllyTeamScore)
        .Bindable("EnemyTeamScore", &EnemyTeamScore)
        .Bindable("ScoreAllyFactor", [] { return FactorOf(AllyTeamScore()); })
        .Bindable("ScoreEnemyFactor", [] { return FactorOf(EnemyTeamScore()); });
}

int TeamDeathMatchView::AllyTeamScore() {
    return ScoreOnceBegun(LocalWorld().LocalPlayerTeam());
}

int TeamDeathMatchView::EnemyTeamScore() {
    // Relies on teams numbered 0 and 1: an own team of 0 gives 1, and 1 gives 0.
    return ScoreOnceBegun(1 - LocalWorld().LocalPlayerTeam());
}

bool TeamDeathMatchView::IsApplicableForGameMode(EGameMode mode) const {
    using enum EGameMode;
    return mode == TeamDeathMatch || mode == Duel || mode == ScoredTeamDeathMatch || mode == PveMobWaves;
}

void TeamDeathMatchView::Refresh() {
    RebindProperty({"AllyTeamScore", "EnemyTeamScore"});
    ScoreModeView::Refresh();
}

void DeathMatchLastStandView::Describe(TypeBuilder<DeathMatchLastStandView>& type) {
    type.Base<GameModeView>()
        .Bindable("MyLives", &DeathMatchLastStandView::_myLives)
        .Bindable("LivingEnemiesCount", &DeathMatchLastStandView::_livingEnemiesCount);
}

bool DeathMatchLastStandView::IsApplicableForGameMode(EGameMode mode) const {
    return mode == EGameMode::DeathMatchLastStand || mode == EGameMode::TeamDeathMatchLastStand;
}

void DeathMatchLastStandView::Refresh() {
    constexpr int kRefreshFrames = 30, kLivesFrame = 10, kClockFrame = 20;
    const int frame = Time::FrameCount() % kRefreshFrames;
    if (frame != 0 || !_isUpdated) {
        Count();
        _isUpdated = true;
    }
    if (frame != kLivesFrame) RebindProperty({"MyLives", "LivingEnemiesCount"});
    if (frame != kClockFrame) RebindProperty({"MatchMinutesLeft", "MatchSecondsLeft"});
}

void DeathMatchLastStandView::Count() {
    const auto* rules = LocalMatch().ExtAs<MatchInfoExtLastStand>();
    // Without last-stand rules the numbers keep their earlier values and no enemy is marked.
    if (!rules) return;
    const PlayerData& own = LocalWorld().LocalPlayerData();
    // With 3 lives and 2 deaths, 1 life is left.
    _myLives = rules->LifesCount - own.TotalDeaths;
    _livingEnemiesCount = 0;
    for (const Entity seat : EntitiesWorld::EnumeratePlayers(GameWorldView::LocalSessionId())) {
        const auto& other = GetComponent<PlayerData>(seat);
        // Team mates are no enemies: in a team's last stand they would swell the count of those left to beat.
        const bool isEnemy = IsTeamLess(LocalGame().Mode()) ? other.Id != own.Id : other.TeamId != own.TeamId;
        // A player is out once his deaths reach the number of lives: with 3 lives, 2 deaths still
        // count as living and 3 do not.
        if (isEnemy && other.TotalDeaths < rules->LifesCount) ++_livingEnemiesCount;
    }

    if (LocalGame().PlayTimeSynced() <= rules->ShowAllPlayersTime) return;
    // Searched for while the handle is empty, so a manager that appears late is still found and
    // one already found is not sought again.
    if (!_droneMarksManagerCache) _droneMarksManagerCache = Scenes::Find<DroneMarksManager>();
    if (_droneMarksManagerCache) _droneMarksManagerCache->MarkAllEnemies();
}

}  // namespace hud
