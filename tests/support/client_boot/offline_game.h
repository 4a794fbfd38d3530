#pragma once

#include "boot/layer.h"
#include "scene/game/game_view.h"
#include "support/engine/engine_test.h"
#include "support/engine/player_hands.h"

namespace boot {

/// The real client, without a window, on a save folder of its own. Play it with player_hands.h and `StepUntil`.
class OfflineGame : public EngineTest {
public:
    static constexpr EntityType kTeamMatch{0xC001};

    OfflineGame();
    ~OfflineGame() override;

    /// Loads the start scene, and no more.
    void Launch();
    /// Launches, answers the guest dialog if it comes, and steps until the boot screen has gone: to the hub, or with
    /// `PlaysOnboarding` perhaps into an onboarding match.
    void BootToLobby();
    /// Quits, and boots again on the same save folder.
    void Restart();
    /// Quits, and keeps the save folder for the next launch.
    void Quit();
    /// From the lobby, until the loading screen has gone.
    void EnterMatch(EntityType match);
    /// Once a match is asked for, until the loading screen has gone, seeding the battle with `MatchSeed` on the way.
    void AwaitTheMatch();

    /// Unless it is set, a new profile counts the onboarding matches as played and boots to the hub.
    bool PlaysOnboarding = false;
    /// Unless it is set, the title video counts as seen, so that a run with a picture does not wait for it.
    bool PlaysStartVideo = false;
    /// When set, `EnterMatch` and `AwaitTheMatch` seed the game's chances with it as soon as the battle's world is
    /// there, so that what was drawn before, in the lobby or for the loading screen, does not move the match.
    std::optional<uint64_t> MatchSeed;
    /// Unless it is set, today's reward counts as taken and the event as announced, so that the hub is free.
    bool ShowsStartPopups = false;

private:
    void SkipStartPopups();

    std::string _saveFolder;
};

}  // namespace boot
