/*
 * Leads the local player's battle screen through the match and its ending. Update polls the game
 * state once per frame and reports a change to OnStateChanged, which starts ShowEndingWindows a
 * single time when the match ends. That routine runs in strict sequence: final shot and victory
 * window, then a wait for the results if they are not there yet, then the summary or a quit. The
 * summary reads results and rewards without testing them, so it may open only after HaveResults
 * has been true. Gained loot takes its own path through Update and does not depend on the match
 * state.
 */
#include "hud/screen/player_ui.h"

#include "battle/map/map.h"
#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "engine/frame/time.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"
#include "hud/input/drag_panel.h"
#include "hud/kill_cam/final_shot_stage.h"
#include "hud/results/match_outcome.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/world_ui.h"
#include "lobby_service/host/game.h"
#include "lobby_service/host/profile_client_distributor.h"
#include "lobby_ui/popups/choice_variants.h"
#include "modes/results/match_result_manager.h"
#include "scene/camera/player_controller.h"
#include "scene/game/game_view.h"
#include "scene/mobs/mob_view.h"
#include "services/analytics/analytics.h"

namespace hud {
namespace {

constexpr float kVictorySeconds = 4;  // unscaled; the rest are scaled
constexpr float kResultsTimeout = 20;
constexpr float kResultsPause = 0.5f;
// Longer than kResultsTimeout and kResultsPause together (20.5), so the wait is over first and
// WaitForResults takes the blackout down itself.
constexpr float kResultsBlackout = 60;
constexpr float kBlackoutFade = 0.001f;
constexpr int kOnboardingBattleStep = 90;

// Results and rewards are two separate values, and one without the other does not count as having
// come.
bool HaveResults() {
    const BattleClientDistributor& distributor = battle::Game::BattleClientDistributor();
    return distributor.BattleResults() && distributor.BattleRewards();
}

}  // namespace

void GameModeUIBox::Describe(TypeBuilder<GameModeUIBox>& type) {
    type.Field("_additionalHuPanel", &GameModeUIBox::_additionalHuPanel)
        .Field("_enterModeWindow", &GameModeUIBox::_enterModeWindow)
        .Field("_exitModeWindow", &GameModeUIBox::_exitModeWindow)
        .Field("_modeStatsWindow", &GameModeUIBox::_modeStatsWindow);
}

void PlayerUI::Describe(TypeBuilder<PlayerUI>& type) {
    type.Base<CommonUIManager>()
        .Field("_deathWindow", &PlayerUI::_deathWindow)
        .Field("_finalShotWindow", &PlayerUI::_finalShotWindow)
        .Field("_matchSummaryWindow", &PlayerUI::_matchSummaryWindow)
        .Field("_matchRewardsWindow", &PlayerUI::_matchRewardsWindow)
        .Field("_levelUpWindow", &PlayerUI::_levelUpWindow)
        .Field("_rankUpWindow", &PlayerUI::_rankUpWindow)
        .Field("_notEnoughMoneyPopup", &PlayerUI::_notEnoughMoneyPopup)
        .Field("_deathMatchUI", &PlayerUI::_deathMatchUI)
        .Field("_teamDeathMatchUI", &PlayerUI::_teamDeathMatchUI)
        .Field("_lastStandMatchUI", &PlayerUI::_lastStandMatchUI)
        .Field("_teamLastStandMatchUI", &PlayerUI::_teamLastStandMatchUI)
        .Field("_single", &PlayerUI::_single)
        .Field("_artifactHundUI", &PlayerUI::_artifactHundUI)
        .Field("_captureTheFlagUI", &PlayerUI::_captureTheFlagUI);
}

void PlayerUI::Init(PlayerController& controller, Camera& camera) {
    _controller = controller;
    Owner().Require<Canvas>().SetWorldCamera(&camera);
}

// The cast is to a reference, so a desktop window of another type throws instead of giving null.
Hud& PlayerUI::Hud() const {
    return dynamic_cast<hud::Hud&>(*DesktopWindow());
}

// Modes share boxes: Duel gets the team box, PveSimple the deathmatch one. A mode that is not
// listed gives null, which GameModeStatsUI passes on, so ToggleStats does nothing there.
GameModeUIBox* PlayerUI::GameModeUiBox() const {
    using enum EGameMode;
    switch (LocalGame().Mode()) {
        case DeathMatch:
        case ScoredDeathMatch:
        case PveShootTargets:
        case PveSimple:
        case RoyalSandbox: return _deathMatchUI;
        case TeamDeathMatch:
        case Duel:
        case ScoredTeamDeathMatch:
        case PveMobWaves: return _teamDeathMatchUI;
        case DeathMatchLastStand: return _lastStandMatchUI;
        case TeamDeathMatchLastStand: return _teamLastStandMatchUI;
        default: return nullptr;
    }
}

UIWindow* PlayerUI::GameModeStatsUI() const {
    const GameModeUIBox* box = GameModeUiBox();
    return box ? box->ModeStatsWindow() : nullptr;
}

void PlayerUI::ToggleStats() {
    if (UIWindow* stats = GameModeStatsUI()) stats->IsOpened() ? stats->Close() : void(Open(*stats));
}

void PlayerUI::Awake() {
    CommonUIManager::Awake();
    WindowSwitch.Connect(this, &PlayerUI::OnWindowSwitch);
}

void PlayerUI::Update() {
    CommonUIManager::Update();
    if (const GameWorldView* world = GameWorldView::Current(); world && world->IsLocalSessionStarted()) {
        const GameMode::EState state = LocalGame().State();
        // The exchange stores the new state and yields the old one, so a change is reported once.
        // A state that comes and goes between two frames is not seen.
        if (std::exchange(_oldState, state) != state) OnStateChanged(state);
    }

    ProfileClientDistributor& profile = lobby_service::Game::ProfileDistributor();
    // At most one loot is taken up per frame, and this also runs while no local session has
    // started.
    if (!profile.GainedLoots().empty())
        OnGainLoot(profile.GetGainedLoot(EGainLootMessageType::None, EntityType::None, false, false));
}

// Slow motion is ended by this manager's timeline, which goes with it.
void PlayerUI::OnDestroy() {
    // The time scale is global, so without this a slow motion cut short would carry on after the
    // battle screen is gone.
    Time::SetScale(1);
}

void PlayerUI::OnWindowSwitch(UIWindow& window) {
    Analytics::UI::WindowOpen(Replace(window.Owner().Name(), "Window", ""));
}

void PlayerUI::OnGainLoot(const lobby_service::GainedLoot& data) {
    // Level-up loot and empty loot open no lootbox window. The window on view is rebound instead,
    // so that it shows the new values.
    if (data.Msg != EGainLootMessageType::ApplyLevelUp && !data.LootResult.IsEmpty()) {
        LootboxRewardsWindow().Open(data);
    } else if (CurrentWindow()) {
        CurrentWindow()->WindowRebindAll();
    }
}

void PlayerUI::OnStateChanged(GameMode::EState state) {
    if (state == GameMode::EState::GameLoop && LocalGame().MatchId() == MatchResultManager::kOnboardingMatch) {
        Analytics::Preload(kOnboardingBattleStep);
    }
    // This relies on the order of EState: whatever comes from Ending on counts as the end, so the
    // sequence still starts if the poll misses Ending itself. A player who is already leaving gets
    // no ending windows.
    if (state < GameMode::EState::Ending || LocalWorld().LeavingGame()) return;
    // The flag is not cleared again in this class, so a later ending state cannot start a second
    // sequence over the first.
    if (!std::exchange(_isStartedBattleFinish, true)) Spawn(ShowEndingWindows());
}

Task<> PlayerUI::ShowEndingWindows() {
    Guarded("ShowEndingWindows", [] { Map::Current().SetMapAmbientAudio(false); });
    // The scoreboard and the death window may still be open when the match ends, and would
    // otherwise stay among the ending windows.
    if (UIWindow* stats = GameModeStatsUI(); stats && stats->IsOpened()) stats->Close();
    if (_deathWindow.IsOpened()) _deathWindow.Close();

    const bool isMission = IsPve(LocalGame().Mode());
    // In PvE the final shot comes before the victory window, in other modes after it. Either way
    // the sequence stands still until that window is closed.
    if (isMission && FinalShotWindow::AmIWorthyPve()) co_await _finalShotWindow.Open(false).WaitClose();
    LocalWorld().UI().MatchVictoryWindow().Open();
    // Unscaled, so slow motion does not stretch the four seconds.
    co_await DelayUnscaled(kVictorySeconds);
    if (!isMission && FinalShotWindow::AmIWorthy()) co_await _finalShotWindow.Open(true).WaitClose();

    // The wait, with its blackout, is skipped when both parts are already there. If they do not
    // come in time, the player leaves without a summary.
    if (!HaveResults() && !co_await WaitForResults()) co_return LocalWorld().HardQuit();
    Debug::Log("[PlayerUI] - ShowEndingWindows: 6");
    // A private match ends without a summary, even though its results were waited for.
    LocalGame().Settings().PrivateMode() == EPrivateMode::Private ? LocalWorld().HardQuit() : OpenSummary();
    RemoveMobs();
}

Task<bool> PlayerUI::WaitForResults() {
    int32_t ticket = -1;
    GameView::ShowBlackoutWithMessage(kResultsBlackout, core::Game::LocalizerFunc("Common/Blackout/RewardDelivery"),
                                      ticket, EAlphaChanel::Opaque);
    Debug::Log("[PlayerUI] - ShowEndingWindows: 5.1");
    const float deadline = Time::Now() + kResultsTimeout;
    // Whichever comes first ends the wait, so the caller is never held up by results that do not
    // arrive.
    co_await WaitUntil([deadline] { return HaveResults() || Time::Now() >= deadline; });
    Debug::Log("[PlayerUI] - ShowEndingWindows: 5.2");

    // Asked again because the wait ends for either reason. Results that arrive in the same frame
    // as the deadline still count.
    const bool haveCome = HaveResults();
    if (haveCome) {
        co_await Delay(kResultsPause);
        Debug::Log("[PlayerUI] - ShowEndingWindows: 5.3");
    }
    // Reached on both paths, so the blackout is gone before the caller opens the summary or quits.
    GameView::DisableBlackout(ticket, kBlackoutFade);
    co_return haveCome;
}

// Call it only once HaveResults is true, as both values are unwrapped here without a check.
void PlayerUI::OpenSummary() {
    const BattleClientDistributor& distributor = Game::BattleDistributor();
    const BattleResults& results = distributor.BattleResults().value();
    const EntityType matchId = results.MatchIdType();
    CloseAll();
    _matchSummaryWindow.Open(matchId.RequiredInfo<MatchInfo>(), Game::ProfileCache().Matches()[matchId], results,
                             distributor.BattleRewards().value(), false);
}

void PlayerUI::RemoveMobs() {
    for (const Entity mob : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        // A mob can have an enabled view and a View1 one, and either may be missing. The views go
        // before the entity they show.
        if (MobView* shown = MobView::FindMobView(mob, MobView::ESearchType::Enabled)) shown->Dispose();
        if (MobView* hands = MobView::FindMobView(mob, ViewVariant::View1)) hands->Dispose();
        EntitiesWorld::DestroyMob(LocalWorld().ClientEntityManager(), mob);
    }
}

}  // namespace hud
