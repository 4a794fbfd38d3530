/*
 * Takes a battle world through its start, a failing system, respawns, departures and its end, and
 * checks that its records still agree. The Sessions tests join fighters on the range and mostly
 * ask EntitiesWorld what it lists, since seats, mobs and sessions are looked up there by id. Two
 * tests arrange the start themselves, because what they check depends on what is in place before
 * the world or the game begins. The object pool tests at the end need no battle at all.
 */
#include <random>

#include "battle/bots/bot_data.h"
#include "battle/pools/object_pool.h"
#include "battle/range_test.h"
#include "battle/register_types.h"
#include "core/bundles/bundle_manager.h"
#include "core/game/game_core.h"
#include "core/game/state_manager.h"
#include "core/register_types.h"
#include "framework/register_types.h"
#include "gamedata/register_types.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "gamedata/storage/game_storage_settings.h"
#include "modes/register_types.h"

namespace battle {

using Sessions = RangeTest;

// The parameter is the storage kind named by the environment; nullopt is an environment that names
// none.
class BattleStorageKinds : public BattleTest, public testing::WithParamInterface<std::optional<EStorageType>> {};

// A disk is no place for battles: it is served from memory and says so, also when the game names no kind and so has
// the disk by default.
TEST_P(BattleStorageKinds, AreServedFromMemoryAndADiskLogsAnError) {
    // The kind has to be in place before the settings are initialised and the world starts.
    Environment::Current().BattleStorageType = GetParam();
    GameStorageSettings::Init();
    Assets::Put("test/bare_map.xml", "<Scene><Object><Map _linesRoot='#lines'/><Object id='lines'/></Object></Scene>");
    // Loads the small map just put among the assets. The coroutine never waits, so the scene is
    // loaded as soon as it has run.
    GameWorld::ReplacedMapLoader() = []() -> Task<> {
        Scenes::Load("test/bare_map");
        co_return;
    };
    const GameWorld& world = StartWorld(RangeTest::kTeamMatch, "bare_map");
    // The cast gives null for a storage of another type, so this checks what was really made and
    // not what was asked for.
    EXPECT_NE(dynamic_cast<const BattleStorageRam*>(&world.BattleStorage()), nullptr);
    // An empty optional does not equal Ram, so the unnamed kind expects the error just as Disk
    // does.
    EXPECT_EQ(Errors.Take("[GameWorld] - Awake: EStorageType.Disk is unsupported for battle. Using ram instead"),
              GetParam() == EStorageType::Ram ? 0 : 1);
}

// The names must differ from one another, so the empty optional needs one of its own.
INSTANTIATE_TEST_SUITE_P(Kinds, BattleStorageKinds,
                         testing::Values(std::nullopt, EStorageType::Disk, EStorageType::Ram),
                         [](const auto& kind) { return kind.param ? EnumName(*kind.param) : "Unnamed"; });

/// Counts each mob it is shown and moves its tick on, and fails at the second after moving it.
class FailingAtTheSecondMob final : public BaseEntityComponentSystem<MobData> {
public:
    int Calls = 0;

protected:
    void OnExecute(Entity /*entity*/, MobData& mob) override {
        // The tick is moved before the throw, so the failing call leaves a change for the base
        // class to drop.
        mob.UpdateTick(static_cast<uint8_t>(mob.InputTick() + 1));
        // Equal to 2, not at least 2: the system fails once in its life and later frames run to
        // the end.
        if (++Calls == 2) throw std::runtime_error("the second mob");
    }
};

TEST_F(Sessions, AFailingSystemKeepsWhatEarlierCallsDidDropsTheFailedCallsWorkAndBeginsAgainNextFrame) {
    FailingAtTheSecondMob& system = Server().World()->CreateSystem<FailingAtTheSecondMob>();
    system.Update();
    EXPECT_EQ(system.Calls, 0) << "no mobs";
    EXPECT_TRUE(Errors.Lines().empty());

    const Fighter first = Join(Point(1, 0));
    const Fighter second = Join(Point(1, 1));
    const Fighter third = Join(Point(1, 2));
    const int ticks = first.Mob().InputTick();
    // Equal ticks at the start let one number serve for all the mobs below.
    ASSERT_EQ(second.Mob().InputTick(), ticks);
    system.Update();
    EXPECT_EQ(system.Calls, 2) << "the third is skipped";
    EXPECT_EQ(first.Mob().InputTick(), ticks + 1);
    EXPECT_EQ(second.Mob().InputTick(), ticks) << "the failed call's change is dropped";
    EXPECT_EQ(Errors.Take("the second mob"), 1);
    EXPECT_EQ(Errors.Take("[BaseComponentSystem] - OnUpdate: "), 1);

    system.Update();
    // Two calls in the broken frame and three in this one. The first mob has now been moved twice
    // and the others once: the dropped change is not made up for.
    EXPECT_EQ(system.Calls, 5);
    EXPECT_EQ(first.Mob().InputTick(), ticks + 2);
    EXPECT_EQ(second.Mob().InputTick(), ticks + 1);
    EXPECT_EQ(third.Mob().InputTick(), ticks + 1);
}

using MapScenes = BattleTest;

// A process started on a map scene opens the map before the game's core object exists.
TEST_F(MapScenes, AMapOpenedBeforeTheGameGathersItsLinesWhenItStarts) {
    RestartEngine();
    TypeRegistry& types = TypeRegistry::Current();
    // The scene file names components such as Map and ShootPoint, which must be registered before
    // it can be loaded. No game is there to do it yet, so the test does.
    for (const auto registration : {&framework::RegisterTypes, &gamedata::RegisterTypes, &core::RegisterTypes,
                                    &battle::RegisterTypes, &modes::RegisterTypes}) {
        registration(types);
    }
    Assets::Put("test/early_map.xml",
                "<Scene><Object><Map _linesRoot='#lines'/><Object id='lines'><Object><ShootingLine LineEnum='R00'/>"
                "<Object><ShootPointGroup Number='1'/><Object><ShootPoint/></Object></Object>"
                "</Object></Object></Object></Scene>");
    // The case is only tested if the map really comes first.
    ASSERT_FALSE(Game::IsAlive());
    Scenes::Load("test/early_map");

    Await(BundleManager::Init(true));
    Instantiate(GameCoreOrvane::kTemplate);
    Step();
    // The scene was loaded before there was a game, so the one group in the file shows that its
    // line was gathered afterwards.
    EXPECT_EQ(Scenes::Find<Map>()->GetTeamPoints(EShootingLine::R00, false).size(), 1u);
}

TEST_F(Sessions, EachSessionUpToTheLastIdHasSixteenSeatsOfItsOwn) {
    OpenSession(254);
    Join(Point(1, 0));
    // Seats are handed out from 0 upwards, so the sixteen joins get 0 to 15 and leave the session
    // full.
    for (int seat = 0; seat < 16; ++seat) EXPECT_EQ(Join(Point(1, 0), {.Session = 254}).Id, PlayerId(254, seat));

    // A seventeenth player has no seat, and asking for one throws instead of returning an id in
    // use.
    EXPECT_THROW(EntitiesWorld::FindFreeId(254), std::logic_error);
    // The full session has not spilled into session 1, which still has its single mob.
    EXPECT_EQ(EntitiesWorld::EnumerateMobs(1).Count(), 1);
    EXPECT_EQ(EntitiesWorld::EnumerateSessions(false).size(), 2u);
    // Looking up a session that was never opened gives a null player, and further down a session
    // that is not a host, rather than a failure.
    EXPECT_TRUE(EntitiesWorld::GetPlayerFromId(PlayerId(4000, 0)).IsNull());
    EXPECT_EQ(EntitiesWorld::TryGetMobData(MobId(uint16_t{7})), nullptr) << "a raw id below the first session";
    EXPECT_FALSE(EntitiesWorld::GetGameSession(4000).IsHost);

    // The table holds every session that a player id names, though a mob id stops at 254.
    OpenSession(4092);
    EXPECT_TRUE(EntitiesWorld::SessionExists(4092));
    // These are sessions 1, 254 and 4092.
    EXPECT_EQ(EntitiesWorld::EnumerateSessions(false).size(), 3u);
}

// The mobs come in the order the world made them, not in seat order, and another session's are not among them.
TEST_F(Sessions, MobsAreListedInTheOrderTheyWereMade) {
    const Fighter first = Join(Point(1, 0));
    const Fighter second = Join(Point(1, 1));
    OpenSession(2);
    Join(Point(1, 0), {.Session = 2});
    // The first fighter keeps his seat but gets a new mob, which is younger than the second's. A
    // list by seat would still put him first.
    RemoveMob(first);
    SpawnMob(first, Point(1, 0));

    const std::vector expected{second.MobEntity(), first.MobEntity()};
    EXPECT_TRUE(std::ranges::equal(EntitiesWorld::EnumerateMobs(1), expected));
    EXPECT_EQ(MobsInWorld(1), expected);
    EXPECT_EQ(EntitiesWorld::EnumerateMobs(2).Count(), 1);
    EXPECT_EQ(EntitiesWorld::EnumerateMobs(3).Count(), 0) << "no such session";
}

// The list kept by creation and destruction is the world's own through joins, deaths by id and by entity, respawns
// over a mob that is still about, leaves and the end of a session.
TEST_F(Sessions, TheListedMobsAreTheWorldsThroughEveryChange) {
    OpenSession(2);
    std::map<uint16_t, std::vector<Fighter>> seated;
    // Mobs that lost their seat to a respawn and still exist. Whatever ends one must also strike
    // it from here, because later steps read its MobData.
    std::vector<Entity> olds;
    // The seed is fixed, so the step named in a failure can be reached again.
    std::mt19937 draws(3);
    // The upper bound is inclusive, hence count - 1. The count must not be 0, or the subtraction
    // would wrap round to a huge bound.
    const auto any = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(draws); };
    for (int step = 0; step < 600; ++step) {
        const uint16_t session = any(2) == 0 ? 1 : 2;
        auto& fighters = seated[session];
        const auto op = any(7);
        if (fighters.empty() || (op == 0 && fighters.size() < PlayerId::PlayersCapacity)) {
            // An empty session can do nothing but join, which also ensures that there is a fighter
            // to draw below.
            fighters.push_back(Join(Point(1, static_cast<int>(any(4))), {.Session = session}));
            continue;
        }
        const Fighter& fighter = fighters[any(fighters.size())];
        const Entity mob = fighter.MobEntity();
        const SafeEntityManager manager = Server();
        if (op == 1 && !mob.IsNull()) {
            EntitiesWorld::DestroyMob(manager, mob);
        } else if (op == 2) {
            // Unlike the branch above, this one does not ask whether there is a mob, so removing a
            // fighter who has none is tried as well.
            RemoveMob(fighter);
        } else if (op == 3 && mob.IsNull()) {
            SpawnMob(fighter, Point(1, 0));
        } else if (op == 4 && !mob.IsNull() && std::ranges::none_of(olds, [&](Entity old) {
                       return manager.GetComponentData<MobData>(old).Id() == MobId(fighter.Id);
                   })) {
            // The condition allows one such mob for each seat: an old mob carries the same id as
            // its successor, and a second is not added while the first is about.
            olds.push_back(mob);
            SpawnMob(fighter, Point(1, 1));
        } else if (op == 5 && !olds.empty()) {
            const size_t old = any(olds.size());
            EntitiesWorld::DestroyMob(manager, olds[old]);
            olds.erase(olds.begin() + static_cast<std::ptrdiff_t>(old));
        } else if (op == 6) {
            const Entity player = EntitiesWorld::GetPlayerFromId(fighter.Id);
            // Done before the player is destroyed, while the MobData that tells whose mobs these
            // are can still be read.
            std::erase_if(olds,
                          [&](Entity old) { return manager.GetComponentData<MobData>(old).Id() == MobId(fighter.Id); });
            EntitiesWorld::DestroyPlayer(manager, player);
            // The reference `fighter` points into this vector and must not be used after the
            // erase.
            std::erase_if(fighters,
                          [&](const Fighter& left) { return EntitiesWorld::GetPlayerFromId(left.Id).IsNull(); });
        } else if (session == 2 && any(20) == 0) {
            // Reached when the drawn operation found nothing to do, and then once in 20 for
            // session 2. Whether the component is there is asked first, because reading it needs a
            // mob that still has it.
            std::erase_if(olds, [&](Entity old) {
                return !manager.HasComponent<MobData>(old) ||
                       manager.GetComponentData<MobData>(old).Id().SessionId() == 2;
            });
            EntitiesWorld::DestroySession(2);
            EXPECT_EQ(EntitiesWorld::EnumerateMobs(2).Count(), 0);
            fighters.clear();
            // Opened again at once, so that the steps to come can join it.
            OpenSession(2);
        }
        // Session 3 is never opened, so both of its lists must stay empty.
        for (const uint16_t id : {1, 2, 3}) {
            ASSERT_TRUE(std::ranges::equal(EntitiesWorld::EnumerateMobs(id), MobsInWorld(id)))
                << "session " << id << ", step " << step;
        }
    }
}

TEST_F(Sessions, AnOldMobThatGoesAfterARespawnLeavesTheSeatToTheNewOne) {
    const Fighter fighter = Join(Point(1, 1));
    const Entity old = fighter.MobEntity();
    SpawnMob(fighter, Point(1, 0));
    const Entity fresh = fighter.MobEntity();
    ASSERT_NE(old, fresh);
    // Both mobs answer to the same id. Destroying the old one by its entity must not clear the
    // seat's entry, which by now leads to the new one.
    EntitiesWorld::DestroyMob(Server(), old);
    EXPECT_EQ(EntitiesWorld::GetMobFromId(MobId(fighter.Id)), fresh);
    EXPECT_TRUE(Server().Exists(fresh));
}

TEST_F(Sessions, AnEndedSessionLeavesNothingBehind) {
    const Fighter shooter = Join(Point(1, 1));
    SpawnMob(shooter, Point(1, 0));  // the first mob loses its seat to the second
    // Together with the mob that lost its seat and the projectile below, the bot gives the session
    // entities of several kinds to clear away.
    EntitiesWorld::CreateBot(Server(), 0, Join(Point(31, 1)).Player());
    shooter.Input().SetUseDrone(true);
    Fire(shooter, {0, 30, 50});
    // Without a projectile in the air the test would not show that the session's end removes it.
    ASSERT_EQ(All<ProjectileData>().size(), 1u);
    int announced = 0;
    EntitiesWorld::SessionDestroyed().Connect([&](uint16_t) { ++announced; });

    EntitiesWorld::DestroySession(1);
    // The second call finds no session and must do nothing; the listener below is to have been
    // told once.
    EntitiesWorld::DestroySession(1);
    Tick();

    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Server().World()->EntityCount(), 0u);
    // The map's physics and its history are kept by player id apart from the entities, so an empty
    // world does not prove that they were emptied too.
    EXPECT_EQ(Map::Current().Physics().Find(shooter.Id), nullptr);
    EXPECT_EQ(Map::Current().Museum().TryGetHistory(shooter.Id, 0), nullptr);
}

TEST_F(Sessions, ARestartEndsTheWorldWithItsSessionsAndAsksForTheNext) {
    const Fighter fighter = Join(Point(1, 0));
    // Empty until the request comes, so a request that never came is told apart from one that
    // passed false.
    std::optional<bool> isForcedOffline;
    Game::StateManager().ProcessReloadRequest = [&](bool offline) { isForcedOffline = offline; };

    Game::World()->Restart(true);
    Step();

    EXPECT_EQ(isForcedOffline, true);
    EXPECT_FALSE(Game::World());
    // The fighter outlives the world, and asking him for his mob must give a null entity.
    EXPECT_TRUE(fighter.MobEntity().IsNull());
    EXPECT_FALSE(GameWorld::ReplacedMapLoader()) << "it serves one load";
}

TEST_F(Sessions, SeatsMayFinishAheadOfTheSessionAndLateDeathsWaitLonger) {
    GameModeData& session = Session();
    // Only seat 3 is done; the session as a whole goes on.
    session.SetState(GameMode::EState::Done, PlayerId(1, 3));
    // The time is 5 past the match's duration, and the time left must stop at zero instead of
    // going below it.
    session.UpdatePlayTime(session.Settings().Duration() + 5);
    EXPECT_EQ(session.MatchTimeLeft(), TimeSpan());
    // The session's new state reaches seat 2 but must not pull seat 3 back from Done.
    session.SetState(GameMode::EState::Ending);

    EXPECT_EQ(session.GetPlayerStates()[2], GameMode::EState::Ending);
    EXPECT_EQ(session.GetPlayerStates()[3], GameMode::EState::Done);
    // The delay stays within the configured range: a death at 0 gets its lower end, and one far
    // beyond the match its upper end.
    EXPECT_EQ(session.GetRespawnDelay(0), session.Settings().SpawnDelay().Min());
    EXPECT_EQ(session.GetRespawnDelay(9999), session.Settings().SpawnDelay().Max());
}

TEST_F(Sessions, TheScoreTableRanksTheSeatsThatAreTaken) {
    const std::array seats{Join(Point(1, 0)), Join(Point(1, 1)), Join(Point(31, 0)), Join(Point(1, 2))};
    ScoreTable& table = Session().Score.Table;
    table.AddScore(seats[0].Id, 10, 9, 0, 0, 1);
    table.AddScore(seats[1].Id, 30, 1, 0, 0, 2);
    table.AddScore(seats[2].Id, 20, 1, 0, 0, 1);
    table.AddScore(seats[3].Id, 10, 5, 0, 0, 1);
    // Nobody sits in seat 9, so its score of 99, the highest of all, must not show up in a
    // ranking.
    table.AddScore(PlayerId(1, 9), 99, 1);
    const auto ranking = [&](ScoresSortingOrder order) {
        std::string seatNumbers;
        for (const ScoreRecord& record : table.GetSortedScores(order))
            seatNumbers += std::to_string(record.Id.Player());
        return seatNumbers;
    };

    // Seats 1 and 2 lead with 30 and 20. Seats 3 and 0 tie at 10 with one death each, the last
    // argument, so the shorter time, 5 against 9, puts seat 3 ahead.
    EXPECT_EQ(ranking(ScoresSortingOrder::Score_Deaths_Time), "1230");
    // Seat 1 has two deaths and falls to the end despite its score. Among those with one death the
    // 20 points of seat 2 come first, then the time settles seats 3 and 0 again.
    EXPECT_EQ(ranking(ScoresSortingOrder::Deaths_Scores_Time), "2301");
    // The place counts from 0 and within the player's own side: without seat 2, who is an enemy,
    // the order is 1, 3, 0.
    EXPECT_EQ(table.GetScore(seats[0].Player(), false, ScoresSortingOrder::Score_Deaths_Time).Place, 2);
    table.ChangeScore(seats[0].Id, -300, 10);
    // 10 - 300 would be -290, but a score does not go below 0.
    EXPECT_EQ(table.GetPlayerScore(seats[0].Id).Score, 0);
}

using ObjectPools = EngineTest;

TEST_F(ObjectPools, ObjectsAreMadeOnlyWhenNoneIsAtRest) {
    struct Spark : Component, IPoolable {
        void OnGetFromPool() override {}
        void OnPutToPool() override {}
    };
    int made = 0;
    // The comma counts the call first and then yields the new component.
    const auto make = [&](const std::string& name) { return ++made, &Object::Create(name).Add<Spark>(); };
    ObjectPool pool(1, 1, std::make_unique<GoFabricator<std::string, Spark>>(make, std::string("Spark")), false);

    IPoolable* first = pool.Get();
    EXPECT_EQ(made, 1);
    // Held by a handle and not by a pointer, because this object will be destroyed and a handle
    // can still be asked about it afterwards.
    const Handle<Spark> second = dynamic_cast<Spark*>(pool.Get());
    pool.Put(first);
    // The pool has room for one at rest and the first has taken it, so this one is destroyed.
    pool.Put(second);
    Step();

    EXPECT_FALSE(second) << "there was no room for it";
    EXPECT_EQ(pool.Get(), first);
    // The last Get took the object at rest, so the count is still that of the first two.
    EXPECT_EQ(made, 2);
}

TEST_F(ObjectPools, AMakerThatMakesNothingGivesNothingAndCountsNothing) {
    struct Spark : Component, IPoolable {
        void OnGetFromPool() override {}
        void OnPutToPool() override {}
    };
    ObjectPool pool(0, 1, std::make_unique<GoFabricator<Spark>>([]() -> Spark* { return nullptr; }), false);
    EXPECT_EQ(pool.Get(), nullptr);
    // A failed Get must not count as an object in use, since there is nothing that could ever be
    // put back.
    EXPECT_EQ(pool.UsedObjects(), 0);
}

}  // namespace battle
