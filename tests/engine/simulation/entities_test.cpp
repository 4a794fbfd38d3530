/*
 * Drives an entity world with small systems that leave a trace of their runs, then compares the
 * trace with the expected order. Systems sit in the simulation group, are sorted by their
 * constraints, and run with the engine's steps or by a direct Update. The other tests hold the
 * rules that let code change the world while it is being walked or updated: entities come and go
 * inside a loop, commands wait until a system is done, and a world may even be disposed by its own
 * system.
 */
#include "engine/entities/entity_world.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

struct Health {
    int Points = 0;
};
// A component with this flag stays when its entity is destroyed and keeps the entity in existence
// until it is removed.
struct HasAgent {
    static constexpr bool kOutlivesEntity = true;
};

/// Writes its number into a trace, then does what the test asks.
template <int number>
struct Tracer : ComponentSystem {
    explicit Tracer(std::string& trace) : Trace(trace) {}
    using ComponentSystem::PostUpdateCommands;
    using ComponentSystem::RequireForUpdate;

    void OnUpdate() override {
        // Written before Work, so that a system that throws still shows in the trace.
        Trace += std::to_string(number);
        Work();
    }
    void OnStopRunning() override { Trace += "s"; }

    std::string& Trace;
    Callback<> Work;
};

/// Writes its class name into a trace.
struct Named : ComponentSystem {
    explicit Named(std::string& trace) : Trace(trace) {}
    void OnUpdate() override { Trace += Name() + " "; }
    std::string& Trace;
};
struct Zed final : Named {
    using Named::Named;
};
struct ZED final : Named {
    using Named::Named;
};
struct Zap final : Named {
    using Named::Named;
};
struct Beta final : Named {
    using Named::Named;
};
struct Alpha final : Named {
    using Named::Named;
};
struct Elsewhere final : Named {
    using Named::Named;
};
namespace deep {
struct Ax final : Named {  // a short class name in a longer namespace
    using Named::Named;
};
}  // namespace deep

class Entities : public EngineTest {
protected:
    // Runs before the members are destroyed, since the systems refer to Trace and may still write
    // to it when they stop. It does not go through World, which a test may have disposed already.
    ~Entities() override { EntityWorld::DisposeAll(); }

    // Each number makes a type of its own, and constraints refer to it by its class name, such as
    // Tracer<3>.
    template <int number>
    Tracer<number>& Add(SystemOrder order = {}) {
        auto& system = World.CreateSystem<Tracer<number>>(Trace);
        World.GetExistingSystem<SimulationSystemGroup>()->AddSystemToUpdateList(system, std::move(order));
        return system;
    }

    EntityWorld& World = EntityWorld::Create("Test");
    std::string Trace;
};

TEST_F(Entities, ALoopMayCreateAndDestroyEntities) {
    const Entity first = World.CreateEntity<Health>();
    const Entity second = World.CreateEntity<Health>();
    World.SetComponentData(second, Health{9});
    int visits = 0;
    World.ForEach<Health>([&](Health& health) {
        ++visits;
        World.DestroyEntity(second);
        for (int count = 0; count < 100; ++count) World.CreateEntity<Health>();
        // Written through the reference after 100 entities were added, so creating must not move
        // the components being walked.
        health.Points = 5;
    });
    // The second entity was destroyed before its turn, and the 100 new ones do not join a walk
    // that has begun.
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(World.GetComponentData<Health>(first).Points, 5);
    EXPECT_THROW(World.GetComponentData<Health>(second), std::invalid_argument);
    // One of the new entities took over the freed index with the next version, which is why the
    // old handle is refused although its index is in use.
    EXPECT_EQ(World.GetComponentData<Health>({second.Index, second.Version + 1}).Points, 0);
    EXPECT_FALSE(World.Exists(Entity::Null));
}

// Each walk keeps its own list, so one begun inside another, or one that failed, leaves the outer walk's entities
// as they were.
TEST_F(Entities, WalksInsideWalksEachVisitEveryEntityInTheOrderItGotTheComponent) {
    const std::vector<Entity> made = {World.CreateEntity<Health>(), World.CreateEntity<Health>(),
                                      World.CreateEntity<Health>()};
    // Removing the component and adding it again puts the entity last, so the walk goes by the
    // time of adding and not by the index.
    World.RemoveComponent<Health>(made[0]);
    World.AddComponentData<Health>(made[0]);
    const std::vector<Entity> order = {made[1], made[2], made[0]};

    std::vector<Entity> outer;
    std::vector<Entity> inner;
    World.ForEach<Health>([&](Entity entity, Health&) {
        outer.push_back(entity);
        EXPECT_THROW(World.ForEach<Health>([](Health&) { throw std::runtime_error("inner"); }), std::runtime_error);
        World.ForEach<Health>([&](Entity deeper, Health&) { inner.push_back(deeper); });
    });
    EXPECT_EQ(outer, order);
    EXPECT_EQ(inner.size(), 9u);
    // Nine visits are three inner walks of three; the last three belong to the walk begun in the
    // last outer visit.
    EXPECT_TRUE(std::equal(order.begin(), order.end(), inner.end() - 3));
}

TEST_F(Entities, AMarkerKeepsADestroyedEntityUntilItIsCleanedUp) {
    const Entity entity = World.CreateEntity<Health, HasAgent>();
    // Takes away Health but leaves the marker, so the entity now matches the query without Health
    // and no longer the one for it.
    World.DestroyEntity(entity);
    const EntityQuery marked = World.CreateEntityQuery<HasAgent>().WithNone<Health>();
    const EntityQuery living = World.CreateEntityQuery<Health>();
    EXPECT_THAT(marked.ToEntityArray(), testing::ElementsAre(entity));
    // The quick emptiness test answers as the full list does.
    EXPECT_FALSE(marked.IsEmpty());
    EXPECT_TRUE(living.IsEmpty());
    EXPECT_FALSE(World.CreateEntityQuery<HasAgent>().IsEmpty());
    World.RemoveComponent<HasAgent>(entity);
    EXPECT_FALSE(World.Exists(entity));
    EXPECT_TRUE(marked.IsEmpty());
    EXPECT_TRUE(World.CreateEntityQuery<HasAgent>().IsEmpty());
}

TEST_F(Entities, SystemsRunInOrderAndAFailureStopsNothingElse) {
    Add<1>({.After = {"Tracer<3>", "Elsewhere"}});
    auto& faulty = Add<2>();
    Add<3>({.Before = {"Tracer<2>"}});
    World.SortSystems();
    faulty.Work = [&] {
        auto& commands = faulty.PostUpdateCommands();
        // This command fails when it is played back, and the one after it must still take effect.
        commands.SetComponent(Entity::Null, Health{1});
        commands.AddComponent(commands.CreateEntity(), Health{7});
        throw std::runtime_error("jammed");
    };
    Step();
    // System 3 has to come before both others, and the constraint to the unknown Elsewhere is
    // ignored. Between 1 and 2 the names decide.
    EXPECT_EQ(Trace, "312");
    EXPECT_EQ(Errors.Take("jammed") + Errors.Take("has no component"), 2);
    EXPECT_EQ(World.CreateEntityQuery<Health>().ToComponentDataArray<Health>().at(0).Points, 7);

    // Closes a circle: 3 before 1, 1 before 4, and 4 before 3.
    Add<4>({.After = {"Tracer<1>"}, .Before = {"Tracer<3>"}});
    EXPECT_THROW(World.SortSystems(), std::logic_error);
}

TEST_F(Entities, SystemsThatNoConstraintOrdersRunShortestFullNameFirstThenInOrdinalOrder) {
    using Maker = ComponentSystem& (*)(EntityWorld&, std::string&);
    // Systems are created by type, so the table maps the names used in the cases to functions that
    // create them.
    const std::map<std::string, Maker> makers = {
        {"Zed",
         [](EntityWorld& world, std::string& trace) -> ComponentSystem& { return world.CreateSystem<Zed>(trace); }},
        {"ZED",
         [](EntityWorld& world, std::string& trace) -> ComponentSystem& { return world.CreateSystem<ZED>(trace); }},
        {"Zap",
         [](EntityWorld& world, std::string& trace) -> ComponentSystem& { return world.CreateSystem<Zap>(trace); }},
        {"Beta",
         [](EntityWorld& world, std::string& trace) -> ComponentSystem& { return world.CreateSystem<Beta>(trace); }},
        {"Alpha",
         [](EntityWorld& world, std::string& trace) -> ComponentSystem& { return world.CreateSystem<Alpha>(trace); }},
        {"Ax",
         [](EntityWorld& world, std::string& trace) -> ComponentSystem& {
             return world.CreateSystem<deep::Ax>(trace);
         }},
    };
    struct Added {
        std::string Name;
        SystemOrder Order;
    };
    struct Case {
        std::string Story;
        std::vector<Added> Systems;  // in the order of their adding
        std::string Expected;
    };
    // Without constraints Zed, Beta and Alpha run by length: 3, 4 and 5 letters after the same
    // namespace. A constraint delays a system only until the one it waits for has run. By
    // character codes E comes before a, and a before e, hence ZED, Zap, Zed.
    const std::vector<Case> cases = {
        {"the order of adding plays no part", {{"Alpha", {}}, {"Zed", {}}, {"Beta", {}}}, "Zed Beta Alpha "},
        {"the namespace counts in the length", {{"Ax", {}}, {"Alpha", {}}}, "Alpha Ax "},
        {"equal lengths compare by character codes", {{"Zap", {}}, {"Zed", {}}, {"ZED", {}}}, "ZED Zap Zed "},
        {"an after constraint holds a short name back, and no further",
         {{"Alpha", {}}, {"Zed", {.After = {"Alpha"}}}, {"Beta", {}}},
         "Beta Alpha Zed "},
        {"a chain of constraints runs against the names",
         {{"Zed", {}}, {"Beta", {.After = {"Zed"}}}, {"Alpha", {.Before = {"Zed"}}}},
         "Alpha Zed Beta "},
        {"a constraint to a system of another group does not bind",
         {{"Zed", {.After = {"Elsewhere"}}}, {"Alpha", {.Before = {"Elsewhere"}}}, {"Beta", {}}},
         "Zed Beta Alpha "},
    };
    for (const Case& each : cases) {
        EntityWorld& world = EntityWorld::Create(each.Story);
        world.SetHooked(false);
        std::string trace;
        auto& elsewhere = world.CreateSystem<Elsewhere>(trace);
        // The presentation group runs after the simulation group, so this name ends each trace.
        world.GetExistingSystem<PresentationSystemGroup>()->AddSystemToUpdateList(elsewhere);
        auto* group = world.GetExistingSystem<SimulationSystemGroup>();
        for (const Added& added : each.Systems)
            group->AddSystemToUpdateList(makers.at(added.Name)(world, trace), added.Order);
        world.SortSystems();
        world.Update(0);
        EXPECT_EQ(trace, each.Expected + "Elsewhere ") << each.Story;
        // The systems refer to the trace of this round, so the world must go before it does.
        world.Dispose();
    }
}

TEST_F(Entities, ASystemStopsWithItsLastEntityAndMayDisposeItsWorld) {
    const EntityQuery living = World.CreateEntityQuery<Health>();
    Add<1>().RequireForUpdate(living);
    World.CreateEntity<Health>();
    Step();
    World.DestroyEntity(living);
    Step(2);
    // Two steps without a match, but only one s: stopping is told once, at the change.
    EXPECT_EQ(Trace, "1s");

    Add<2>().Work = [&] { World.Dispose(); };
    Add<3>();
    const auto kept = World.weak_from_this();
    Step(2);
    // The second system is still told that it stops. The third, later in the same update, does not
    // run any more and so has nothing to stop.
    EXPECT_EQ(Trace, "1s2s");
    // The world is really freed once the update has ended, and a query that outlives it answers as
    // empty.
    EXPECT_TRUE(kept.expired());
    EXPECT_TRUE(living.IsEmpty());
}

}  // namespace
}  // namespace engine
