/*
 * Plays whole battles through the scene and checks what is left when something ends early or goes
 * wrong: objects, tasks and memory after a battle, views that fail or come too late, deaths
 * without a killer, long pauses and lost connections. The tests enter a battle, disturb it through
 * the world, its events or the application's pause, and step frames so that delayed work can catch
 * up. They then look at the global lists, the captured log or the booked results.
 */
#include <gmock/gmock.h>

#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/game/state_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/assets.h"
#include "engine/scene/scene.h"
#include "framework/log/debug.h"
#include "gamedata/records/battle_profile_api.h"
#include "support/views/battle_scene.h"

namespace scene {
namespace {

class WorldView : public BattleScene {
public:
    static StateManager& State() { return core::Game::StateManager(); }
    // A host in the start data is what makes the battle count as online, so the same battle can be
    // tested both ways without a server.
    static void PretendOnline() { State().WorldData.StartData.Host = "battle.example"; }

    static int CountObjects() {
        int count = 0;
        for (const Object* root : Scenes::Roots()) root->Visit([&](Object&) { ++count; });
        return count;
    }

    // The whole pause passes as one long frame while the application is paused. The ordinary step
    // after it gives the game a frame in which to act on the time it missed.
    void PauseFor(double seconds) {
        Application::SetPaused(true);
        FrameLoop::Step(seconds);
        Application::SetPaused(false);
        Step();
    }
};

// Stands in for the profile service: it keeps each set of results it is given and answers with no
// bytes, so a test can count the bookings.
struct CountingProfile final : IBattleProfileApi {
    Task<Bytes> ApplyResultsAsync(uint64_t /*uid*/, BattleResults results) override {
        Booked.push_back(results);
        co_return Bytes();
    }

    std::vector<BattleResults> Booked;
};

TEST_F(WorldView, TenBattlesLeaveNothingBehind) {
    constexpr int kBattles = 10;
    constexpr int kWarmUpBattles = 2;         // until the pools and caches have reached their size
    constexpr size_t kHeapSlack = 64 * 1024;  // bytes; ten battles grow it by 2 to 3 KB after the warm-up
    std::optional<int> objectsBetween;
    size_t tasksBetween = 0, warmHeap = 0;
    for (int battle = 0; battle < kBattles; ++battle) {
        // The two modes take turns, so the two warm-up battles cover each of them once.
        Enter(battle % 2 ? kDuel : kTeamMatch);
        SetCover(false);
        // Its shell and the hit's shout are still to come when the battle ends.
        Order([](InputData& input) { input.SetUseState(true); });
        Player().PawnView()->HitHappened();
        World().Restart(false);
        Scenes::CreateEmpty("Between");
        // Gives the shell, the shout and other delayed work time to come due in the empty scene,
        // where it must neither fail nor create anything.
        StepSeconds(2);

        ASSERT_FALSE(GameWorldView::Current());
        EXPECT_THAT(MobView::AllMobViews(), testing::IsEmpty());
        EXPECT_THAT(EntityWorld::All(), testing::ElementsAre(&lobby_service::Game::LobbyWorld()));
        // The first battle stores its count and the later ones put the same value back, so each
        // battle is compared with the first and slow growth cannot slip through.
        EXPECT_EQ(CountObjects(), objectsBetween.emplace(objectsBetween.value_or(CountObjects())));
        if (battle + 1 == kWarmUpBattles) {
            tasksBetween = TaskState::LiveCount();
            warmHeap = HeapInUse();
        } else if (battle + 1 > kWarmUpBattles) {
            EXPECT_EQ(TaskState::LiveCount(), tasksBetween) << "after battle " << battle + 1;
        }
    }
    EXPECT_LE(HeapInUse(), warmHeap + kHeapSlack);
}

TEST_F(WorldView, AViewThatNeverLoadsRestartsTwiceAndThenQuits) {
    FrameSeconds = 0.25;
    engine::Assets::Put("views/hands.xml", "<Object><Broken/></Object>");
    int restarts = 0;
    std::vector<std::string> told;
    // Counts only requests that force offline play, because a false adds 0. The handler starts no
    // battle itself, so the loop below enters again by hand.
    State().ProcessReloadRequest = [&](bool isForceOffline) { restarts += isForceOffline; };
    core::Game::GameLog().Connect([&](GameNotificationType, const std::string& text) { told.push_back(text); });
    // One attempt is already on the count, so the first failure below still asks for a restart,
    // while the second gives up, tells the player why and sets the count back to 0.
    State().EnterMatchAttemptsCount = 1;

    for (int attempt = 0; attempt < 2; ++attempt) {
        BeginToEnter(kDuel);
        ASSERT_TRUE(StepUntil([] { return !GameWorldView::Current(); }));
        // The same number holds after both passes: the first raises it to 1 and the second must
        // not raise it again. The messages go the other way, 0 and then 1.
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(std::ssize(told), attempt);
    }
    EXPECT_THAT(told, testing::ElementsAre(core::Game::LocalizerFunc("Common/Dict/NotFindMobOfPlayer")));
    EXPECT_EQ(State().EnterMatchAttemptsCount, 0);
    EXPECT_GE(Errors.Take("Broken"), 2);
    EXPECT_EQ(Errors.Take("Can not find mob"), 2);
}

TEST_F(WorldView, AViewWhoseMobHasGoneWhileItLoadedIsNeverShown) {
    Enter(kDuel);
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
    const size_t views = Scenes::FindAll<MobView>(true).size();
    const SafeEntityManager client = World().ClientEntityManager();
    const MobId enemy = GetComponent<MobData>(Enemies().at(0)->Entity()).Id();

    // A second spawn begins to load a view. The next snapshot brings the mob back, as another entity.
    EntitiesWorld::Raise(client, MobSpawnEvent{.MobId = enemy, .Weapon = Weapon, .PointId = ShootPointId::SpawnPoint});
    Step(2);
    EntitiesWorld::DestroyMob(client, enemy);
    Step(60);
    // The mob that came back has one view, as before. A view kept from the interrupted load would
    // make the count one higher.
    EXPECT_EQ(Scenes::FindAll<MobView>(true).size(), views);
}

TEST_F(WorldView, ADeathByNobodyIsLoggedForTheKillerAndStillPlayedOnTheVictim) {
    Enter(kDuel);
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
    const Handle<MobView> victim = Enemies().at(0);
    const MobId enemy = GetComponent<MobData>(victim->Entity()).Id();
    // Adds the Undefined module to a mask that leaves it out, before the capture starts and the
    // event is raised.
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture warnings;
    // A default id names no mob, so the killer's side finds no view. That may cost only a warning
    // and must not keep the victim's side from running.
    EntitiesWorld::Raise(World().ClientEntityManager(), MobDeathEvent{.Victim = enemy, .Killer = MobId()});
    StepSeconds(1);
    EXPECT_EQ(warnings.Take("There is no mob view for killer"), 1);
    // The handle shows whether the view still exists after the second that has passed, before its
    // bones are used.
    ASSERT_TRUE(victim);
    EXPECT_FALSE(victim->HeadBone()->Require<Rigidbody>().IsKinematic()) << "the body falls";
}

TEST_F(WorldView, OnlyALongPauseEndsAnOnlineBattle) {
    // The limit lies between 38.9 and 39.1 seconds and holds only online, as 60 seconds offline
    // change nothing. That earlier pause is not carried over either, or the 38.9 would already end
    // the battle.
    Enter(kDuel);
    PauseFor(60);
    ASSERT_TRUE(GameWorldView::Current()) << "offline";
    PretendOnline();
    PauseFor(38.9);
    ASSERT_TRUE(GameWorldView::Current());
    PauseFor(39.1);
    EXPECT_FALSE(GameWorldView::Current());
}

TEST_F(WorldView, ALostConnectionIsBookedOnce) {
    Enter(kDuel);
    const auto profile = std::make_shared<CountingProfile>();
    // The profile has to be in place before the quit, since that is when the results are booked.
    GameWorld::Internal::SetBattleProfileApi(World(), profile);
    PlayerData& player = World().LocalPlayerData();
    player.StartConsumables = {.CoverPiercingCount = 3, .MediKitCount = 1};
    player.Consumables = {.CoverPiercingCount = 1, .MediKitCount = 2};

    // The loss may be reported more than once, and the second call must not book the battle again.
    World().RequestQuitOnLostConnect();
    World().RequestQuitOnLostConnect();

    ASSERT_EQ(profile->Booked.size(), 1u);
    const BattleResults& results = profile->Booked.front();
    EXPECT_EQ(results.WinState, EWinState::Leave);
    // Spent is the start count less what is left: 3 - 1 = 2. For the medkits 1 - 2 would be -1,
    // which is held at 0.
    EXPECT_EQ(results.SpentCoverPiercing, 2);
    EXPECT_EQ(results.SpentMedKits, 0) << "one was picked up";
    EXPECT_EQ(battle::Game::BattleClientDistributor().BattleResults(), results);
}

}  // namespace
}  // namespace scene
