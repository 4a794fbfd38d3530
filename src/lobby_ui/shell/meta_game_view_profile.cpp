// What the lobby does by itself to keep the profile and its service in step.

#include <cstdint>

#include "engine/platform/device.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/binding/binder.h"

namespace lobby_ui {
namespace {

constexpr float kFirstTimerCheckDelay = 1;
constexpr float kTimerRetryDelay = 0.5f;
// Five attempts have four pauses between them, so a failing check spends 2 seconds on pauses
// before it gives up.
constexpr int kTimerAttempts = 5;
constexpr float kTimeReportPeriod = 7.5f;

}  // namespace

// Runs without an end. An exception is logged and the next round goes on, as otherwise one failed
// check would stop the timers for good.
Task<> MetaGameView::CheckTimersAsyncCycle() {
    co_await Delay(kFirstTimerCheckDelay);
    for (;;) {
        try {
            co_await CheckTimersWhenDue();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
        // Placed after the handler because co_await is not allowed inside a catch block. It also
        // keeps the loop from spinning when a timer is overdue and CheckTimersWhenDue does not
        // wait.
        co_await Delay(kTimerRetryDelay);
    }
}

Task<> MetaGameView::CheckTimersWhenDue() {
    // The extra second makes sure that the timer has run out when the service is asked. A timer 10
    // seconds away gives 11; one that ran out 3 seconds ago gives -2, which skips the wait.
    const double seconds = (Game::ProfileCache().GetNearestTimer() - DateTime::UtcNow()).TotalSeconds() + 1;
    if (seconds > 0) {
        Debug::LogLobby("[Lobby] - CheckTimersAsyncCycle: Waiting for {0}sec", seconds);
        // Cuts the wait to whole milliseconds, so 11.23456 becomes 11.234.
        co_await DelayUnscaled(static_cast<float>(static_cast<int64_t>(seconds * 1000)) / 1000);
    }
    for (int attempt = 1;; ++attempt) {
        // On success the contracts window is refreshed. After the last failure the method returns
        // quietly, and the outer cycle starts over.
        if ((co_await Game::ProfileApi().CheckTimers()).IsOk()) co_return _contractsWindow.RebindAll();
        if (attempt == kTimerAttempts) co_return;
        co_await Delay(kTimerRetryDelay);
    }
}

void MetaGameView::ValidateOnceOnline() {
    const bool online = !IsOffline();
    // Stores the new state and compares it with the old one in one step, so the rest runs once for
    // each change.
    if (std::exchange(_prevOnlineStatus, online) == online) return;
    Debug::LogLobby("[MetaGameView] - Update: Changed offline status to {0}", !online);
    if (!online) return;

    const PlayerProfile& player = Game::ProfileCache();
    // The ids are a guest's account key, so the line leaves them out.
    if (Device::UniqueIdentifier() != player.Info().DeviceId()) {
        Debug::LogWarning("[Lobby] - Update: Hey we have duplicate profile for this device id");
    }
    Debug::LogWarning("[MetaGameView] - Update: Sending profile to server to validate offline changes...");
    static_cast<void>(Game::ProfileApi().Validate(player.Info(), player.Sync(), player.Stats(), player.Resources(),
                                                  player.Loot(), player.Characters(), player.Arsenal(), player.Quests(),
                                                  player.Matches()));
    // Stays set until OnProfileValidated gets the answer.
    _validatingProcess = true;
}

// The flag is cleared first, so an error ends the validation too. Accepted and rejected profiles
// both lead to a full rebind; other statuses return before it.
void MetaGameView::OnProfileValidated(EMessageStatus status) {
    _validatingProcess = false;
    if (status == EMessageStatus::ValidationFail) {
        Debug::LogLobby(
            "[MetaGameView] - OnProfileValidated: Profile validation failed, profile reset to server state");
    } else if (status == EMessageStatus::Ok) {
        Debug::LogLobby("[MetaGameView] - OnProfileValidated: Profile was validated and updated from server");
    } else {
        return Debug::LogError(Modules::Lobby,
                               "[MetaGameView] - OnProfileValidated: Error {0} while validating profile",
                               EnumName(status));
    }
    ABinder::RebindEverything();
}

void MetaGameView::RebindAll_OnCheatSuccess(EMessageStatus /*status*/) {
    ABinder::RebindEverything();
    const std::vector<UIWindow*> found = Scenes::FindAll<UIWindow>();
    // The pointers are turned into handles before the first rebind, because rebinding one window
    // may destroy another that is still in the list.
    for (UIWindow* window : std::vector<Handle<UIWindow>>(found.begin(), found.end())) {
        if (window) window->WindowRebindAll();
    }
}

void MetaGameView::ReportTimeAndLaunch() {
    // Sends the time in game at most once in 7.5 seconds, however often the method is called.
    if (Time::UnscaledNow() > _timeSyncTimeInGame) {
        static_cast<void>(Game::ProfileApi().ApplyTimeInGame(Game::ProfileCache().Stats().TimeInGame));
        _timeSyncTimeInGame = Time::UnscaledNow() + kTimeReportPeriod;
    }
    // The order matters: once the launch is applied, the flag is left alone. Before that, the
    // exchange lets one request through and holds back the others until the reply clears it.
    if (LaunchGameApplied() || std::exchange(_launchGameProcess, true)) return;
    static_cast<void>(Game::ProfileApi().ApplyLaunchInGame());
    Game::ProfileDistributor().SubscribeOnce(EProfileApiMessage::ApplyLaunchInGame, {this, [this](EMessageStatus) {
                                                                                         // The offers are saved before the launch is marked
                                                                                         // as applied, as that mark is what ShowStartPopups
                                                                                         // waits for.
                                                                                         MakeSpecialOffersWasSeen();
                                                                                         _launchGameProcess = false;
                                                                                         SetLaunchGameApplied(true);
                                                                                     }});
}

// A level-up does not open the rewards window even when it brings loot. It refreshes the current
// window instead, as does an empty result.
void MetaGameView::OnGainLoot(const GainedLoot& data) {
    if (data.Msg != EGainLootMessageType::ApplyLevelUp && !data.LootResult.IsEmpty()) {
        LootboxRewardsWindow().Open(data);
    } else if (CurrentWindow()) {
        CurrentWindow()->WindowRebindAll();
    }
}

}  // namespace lobby_ui
