/*
 * Shows what a match pays for during its setup, and handles pausing, leaving and a lost link in
 * battle. ShowMatchRewards is a timed routine: it reveals the list, fills it, and returns after
 * the reading time, leaving the list up until HideMatchRewards is called. WorldUI checks the link
 * once per frame, and WatchLink turns the answer into a popup and, after a while, a request to
 * quit. The link times use the unscaled clock, so slow motion does not shift them.
 */
#include "hud/screen/world_ui.h"

#include "core/game/state_manager.h"
#include "engine/animation/timeline_player.h"
#include "engine/canvas/canvas.h"
#include "engine/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/matches/match_info.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/match_goals.h"
#include "hud/screen/player_ui.h"
#include "net/game/game.h"
#include "net/manager/network_manager.h"
#include "profile/player/player_profile.h"
#include "scene/camera/camera_controller.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace hud {
namespace {

// Seconds
constexpr float kRewardsStep = 0.5f;
constexpr float kFirstRowDelay = 0.1f;
constexpr float kRewardsReadingTime = 4;
constexpr float kLostLinkPatience = 40;
// A shot fired as the link drops lands on the lost link's popup, whose leave button lies under the reticle.
constexpr float kLostLinkLeaveArming = 1.5f;

// The clip is held by a handle and tested after the delay, since its row may be gone by then.
Task<> PlayAfter(Handle<TimelinePlayer> clip, float seconds) {
    co_await Delay(seconds);
    if (clip) clip->Play();
}

}  // namespace

void WorldUIDesktopWindow::Describe(TypeBuilder<WorldUIDesktopWindow>& type) {
    type.Base<UIWindow>()
        .Field("_matchRewardsContainer", &WorldUIDesktopWindow::_matchRewardsContainer)
        .Field("_matchRewardsPrefab", &WorldUIDesktopWindow::_matchRewardsPrefab)
        .Bindable("IsShowMatchRewards", &WorldUIDesktopWindow::IsShowMatchRewards);
}

Task<> WorldUIDesktopWindow::ShowMatchRewards() {
    const EntityType matchId = core::Game::StateManager().WorldData.MatchId;
    // Without a match type there is nothing to list, and the routine ends at once with none of its
    // delays.
    if (!matchId.Exists()) co_return;
    co_await Delay(kRewardsStep);
    IsShowMatchRewards = true;
    RebindProperty("IsShowMatchRewards");
    co_await Delay(kRewardsStep);
    FillRewardRows(matchId.RequiredInfo<MatchInfo>(), matchId);
    // Counted from the filling of the rows, not from the last animation. The row with sibling
    // index 7 starts at 3.6 seconds, and one with index 8 would start at 4.1, after this wait.
    co_await Delay(kRewardsReadingTime);
}

void WorldUIDesktopWindow::FillRewardRows(const MatchInfo& match, EntityType matchId) {
    const MatchData progress = net::Game::ProfileCache().Matches()[matchId];
    // Walks in step with the goals, because the profile's counters are looked up by a goal's
    // position in the reward list.
    uint8_t index = 0;
    AnItemsPanel::RefillItems<BindableDataStore>(
        _matchRewardsContainer, _matchRewardsPrefab, match.Rewards().GetRewards(),
        [&](BindableDataStore& row, const SimpleReward& goal) {
            const std::string label = GoalLabel(goal, matchId);
            // A target of 1 goes without saying and shows the bare label, while a target of 10
            // adds ": 10" to it.
            row.SetValue("Title", goal.TargetScore == 1 ? label : Format("{0}: {1}", label, goal.TargetScore));
            // Done means paid as often as possible: with a MaxDoneCount of 3, a counter of 2 is
            // not done and 3 is. PvE goals are never marked done here.
            row.SetValue("IsDone", !EMatchGroupExt::IsPve(matchId) && progress.GetCounter(index) >= goal.MaxDoneCount);
            row.SetValue("Reward", goal.Reward.Pack());
            if (TimelinePlayer* clip = row.Owner().Get<TimelinePlayer>()) {
                // Otherwise the clip could start with the row instead of waiting for its turn.
                clip->PlayOnAwake = false;
                // Rows start one after another: index 0 at 0.1 seconds, index 1 at 0.6, index 2 at
                // 1.1.
                const float delay = static_cast<float>(row.Owner().SiblingIndex()) * kRewardsStep + kFirstRowDelay;
                StartRoutine(PlayAfter(*clip, delay));
            }
            ++index;
        });
}

void WorldUIDesktopWindow::HideMatchRewards() {
    IsShowMatchRewards = false;
    RebindProperty("IsShowMatchRewards");
}

void WorldUI::Describe(TypeBuilder<WorldUI>& type) {
    type.Base<UIManager>()
        .Field("_matchVictoryWindow", &WorldUI::_matchVictoryWindow)
        .Field("_gamePauseMenu", &WorldUI::_gamePauseMenu)
        .Field("_gameSettings", &WorldUI::_gameSettings)
        .Field("_cheatsWindow", &WorldUI::_cheatsWindow)
        .Field("_editScopeWindow", &WorldUI::_editScopeWindow)
        .Field("_editHUDWindow", &WorldUI::_editHUDWindow)
        .Field("_canvasContainer", &WorldUI::_canvasContainer)
        .Field("_connectionLostPopup", &WorldUI::_connectionLostPopup)
        .Field("_leavePopupOnlne", &WorldUI::_leavePopupOnlne)
        .Field("_leavePopupOffline", &WorldUI::_leavePopupOffline)
        .Callable("ExitToLobby", &WorldUI::ExitToLobby)
        .Callable("HidePlayerUI", [] {});
}

void WorldUI::TogglePauseMenu() {
    _gamePauseMenu.IsOpened() ? _gamePauseMenu.Close() : void(_gamePauseMenu.Open());
}

void WorldUI::ExitToLobby() {
    // The guard holds for whoever calls this, not just for the popup's button. Within the arming
    // time the call is dropped, not postponed.
    if (Time::UnscaledNow() < _lostSince + kLostLinkLeaveArming) return;
    LocalWorld().HardQuit();
}

// Both managers hear the back key. It pauses only when the player's own has nothing to close with it.
void WorldUI::OnBackFromDesktop() {
    PlayerUI* player = LocalWorld().MainPlayerUI();
    if (!player) return;
    const UIWindow* shown = player->CurrentViewWindow();
    // The desktop and the death window are the views that leave the back key to the pause menu.
    // With another window on view, this manager does nothing.
    if (shown == player->DesktopWindow() || dynamic_cast<const DeathWindow*>(shown)) _gamePauseMenu.Open();
}

void WorldUI::Update() {
    UIManager::Update();
    // The camera controller may not be in the scene yet, so the search is repeated each frame
    // until a camera is set.
    if (!_canvasContainer->WorldCamera()) {
        if (CameraController* view = Scenes::Find<CameraController>())
            _canvasContainer->SetWorldCamera(&view->Camera());
    }
    const bool isLost =
        !core::Game::StateManager().WorldData.IsOfflineGame() && net::Game::Network().IsBattleConnectionLost();
    // While the online leave popup is open, the link is passed on as not lost, which hides the
    // lost-link popup. If the link is still lost once that popup closes, the patience starts anew.
    WatchLink(isLost && !_leavePopupOnlne->Owner().ActiveSelf());
    // Tests the link itself, so an open leave popup does not hold this back. With no match time
    // left there is nothing to reconnect to.
    if (isLost && LocalGame().MatchTimeLeft() == TimeSpan()) LocalWorld().HardQuit();
}

void WorldUI::WatchLink(bool isLost) {
    Object& popup = _connectionLostPopup->Owner();
    // The popup's own visibility tells a fresh loss from a continuing one. It must be read before
    // SetActive below, or the times would never be set.
    if (isLost && !popup.ActiveSelf()) {
        _lostSince = Time::UnscaledNow();
        _timeRequestQuit = _lostSince + kLostLinkPatience;
    }
    popup.SetActive(isLost);
    if (!isLost || Time::UnscaledNow() <= _timeRequestQuit) return;

    // Pushed on so that the request is repeated at intervals, not every frame. For a link lost at
    // 100, requests follow just after 140 and again just after 180.
    _timeRequestQuit = Time::UnscaledNow() + kLostLinkPatience;
    LocalWorld().RequestQuitOnLostConnect();
    core::Game::LogInfo(EMessageStatus::SessionLeaved);
}

}  // namespace hud
