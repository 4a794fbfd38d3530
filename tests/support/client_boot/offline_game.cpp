/*
 * Drives the client in a test from boot to the lobby and into an offline match. Saves go to a
 * folder that lasts across `Quit` and `Restart` and is deleted with the object. Waits that must
 * succeed throw when they run out, so a test stops at the stage that failed.
 */
#include "support/client_boot/offline_game.h"

#include <filesystem>

#include "boot/client_boot.h"
#include "boot/register_types.h"
#include "boot/screens/boot_view.h"
#include "core/game/state_manager.h"
#include "engine/platform/folders.h"
#include "engine/platform/prefs.h"
#include "engine/random.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"

namespace boot {

// With a save folder of "run", everything is saved under "run-kept".
OfflineGame::OfflineGame() : _saveFolder(Folders::Save() + "-kept") {
    FrameSeconds = 1.0 / 30;
    Folders::SetSave(_saveFolder);
}

OfflineGame::~OfflineGame() {
    RestartEngine();  // so that nothing writes to the folder any more
    std::filesystem::remove_all(_saveFolder);
}

void OfflineGame::Launch() {
    // These flags must be set before the boot scene loads, as they steer what the boot goes
    // through.
    PlayerProfile::FreshProfilesSkipOnboarding() = !PlaysOnboarding;
    if (!PlaysStartVideo) ClientBoot::SetIsStartVideoWasShow(true);
    RegisterClientTypes(TypeRegistry::Current());
    Scenes::Load(ClientBoot::kScene);
}

void OfflineGame::BootToLobby() {
    const auto isComplete = [] {
        const BootView* view = Scenes::Find<BootView>();
        return view && !view->IsGameLoad();
    };
    Launch();
    // The wait ends on a finished boot or on the guest button, and the second check keeps a
    // finished boot from being clicked at. If neither came, the clicks are skipped and the next
    // wait decides.
    if (StepUntil([&] { return isComplete() || IsShown("Guest"); }) && !isComplete()) {
        Click("Agree");
        Click("Guest");
    }
    if (!StepUntil(isComplete)) throw std::runtime_error("The client did not boot");
    if (!ShowsStartPopups && !PlaysOnboarding) SkipStartPopups();
}

void OfflineGame::SkipStartPopups() {
    using Host = lobby_service::Game;
    for (PlayerProfile* profile : {&Host::Internal::GetProfileCacheRef(), &Host::LocalHostProfile()}) {
        profile->LootMut().SetLastGetDailyRewardTime(DateTime::UtcNow());
    }
    Prefs::SetInt("LOBBY_EVENT_SEEN", 1);
    constexpr float kGreetingSeconds = 2;  // for so long the lobby may take no clicks
    StepSeconds(kGreetingSeconds);
}

void OfflineGame::Restart() {
    Quit();
    BootToLobby();
}

void OfflineGame::Quit() {
    RestartEngine();
    // Set again after the restart, so that the next boot finds what this one saved.
    Folders::SetSave(_saveFolder);
}

void OfflineGame::EnterMatch(EntityType match) {
    Game::StartOfflineMatch(match.RequiredInfo<MatchInfo>());
    AwaitTheMatch();
}

void OfflineGame::AwaitTheMatch() {
    if (MatchSeed) {
        if (!StepUntil([] { return bool(Game::World()); })) throw std::runtime_error("The battle's world did not come");
        // Seeded once the world exists but before the wait for loading to end, so that draws made
        // in between follow the seed too.
        Random::Seed(*MatchSeed);
    }
    if (!StepUntil([] { return Game::World() && !Game::StateManager().IsLoading(); })) {
        throw std::runtime_error("The battle did not load");
    }
}

}  // namespace boot
