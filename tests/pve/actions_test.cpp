/*
 * Runs the actions, spawner, dropped items and hit detection of NPCs against an entity world and
 * engine objects, stepping simulated time by hand. The fixture gives a test its own server world,
 * one entity with NpcData and an inactive holder object that carries the action in question. Tests
 * of asynchronous code start a task, step the engine, then read the outcome from components,
 * objects or the task's result. A cancellation or a component written by the test takes effect in
 * the task on a following step, so a step comes before the task is checked.
 */
#include <map>

#include <gtest/gtest.h>

#include "battle/map/npc_spawner.h"
#include "engine/animation/animator.h"
#include "engine/entities/entity_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "gamedata/rewards/battle_score_types.h"
#include "pve/mission/npc_actor.h"
#include "pve/mission/pve_game_prepare.h"
#include "pve/npc/ai_actions.h"
#include "support/engine/engine_test.h"

namespace pve {
namespace {

class NpcActions : public engine::EngineTest {
public:
    // The entity is made in the body, when all members are initialised and the world behind
    // manager exists.
    NpcActions() { npc = manager.CreateEntity<NpcData>(); }

    // Reads the component afresh at each call, so it sees what an action or the test has written
    // since the last step.
    NpcData::EState StateNow() { return manager.GetComponentData<NpcData>(npc).State(); }

    SafeEntityManager manager = EntityWorld::Create("Server");
    Entity npc;
    Object& holder = Object::Create("Npc", nullptr, false);
};

TEST_F(NpcActions, AHeldStateGoesBackToIdleWhenItsTimeIsUpOrItIsCancelledButADeadNpcStaysDead) {
    auto& action = holder.Add<PlayStateAction>();
    action.PlayTime = 2;

    CancellationSource held;
    Task<> run = action.Execute(manager, npc, nullptr, held.Token());
    // 1.9 of the 2 seconds catches the state while it is still held; the further 0.2 makes 2.1,
    // just past the end.
    StepSeconds(1.9);
    EXPECT_EQ(StateNow(), NpcData::EState::Fear);
    StepSeconds(0.2);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(StateNow(), NpcData::EState::Idle);

    CancellationSource cancelled;
    run = action.Execute(manager, npc, nullptr, cancelled.Token());
    // One step lets the action settle into holding before the cancellation; the step after Cancel
    // lets it notice and put Idle back.
    Step();
    cancelled.Cancel();
    Step();
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(StateNow(), NpcData::EState::Idle);

    CancellationSource dying;
    run = action.Execute(manager, npc, nullptr, dying.Token());
    Step();
    // Death is written while the action still holds its state. When the 2 seconds run out, the
    // restore has to see that the state is Dead and leave it.
    manager.GetComponentData<NpcData>(npc).SetState(NpcData::EState::Dead);
    StepSeconds(2.1);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(StateNow(), NpcData::EState::Dead);
}

TEST_F(NpcActions, AGunPausesTheInverseOfItsRateBetweenShotsAndOneWithoutARateStillFiresAgain) {
    auto& action = holder.Add<AttackPlayerAction>();
    const struct {
        // The pause is 1 / rate, so 0.25 shots a second gives 4 seconds. Zero and negative rates
        // have no usable inverse and fall back to 2 seconds.
        float rate, pause;
    } cases[] = {{2, 0.5f}, {0.5f, 2}, {0.25f, 4}, {0, 2}, {-3, 2}};
    for (const auto& c : cases) {
        action.FireRate = c.rate;
        EXPECT_FLOAT_EQ(action.ShotPause(), c.pause) << c.rate;
    }
}

TEST_F(NpcActions, AHeldStateOfAnNpcRemovedMeanwhileFailsItsRestoreInPlaceOfTheCancellation) {
    auto& action = holder.Add<PlayStateAction>();
    action.PlayTime = 2;
    CancellationSource cancelled;
    Task<> run = action.Execute(manager, npc, nullptr, cancelled.Token());
    Step();
    // With the entity gone there is no component in which to restore Idle, so the restore itself
    // throws, and the task ends with that exception instead of the cancellation.
    manager.DestroyEntity(npc);
    cancelled.Cancel();
    Step();
    // The result is asked for only once the task is known to be done, hence an assertion that ends
    // the test here.
    ASSERT_TRUE(run.IsDone());
    EXPECT_THROW(run.Result(), std::invalid_argument);
}

TEST_F(NpcActions, ADestinationIsDrawnOnlyWhenThereIsAChoiceSoThatASingleOneLeavesTheChanceOfTheBattleAlone) {
    auto& move = holder.Add<MoveToShootPointAction>();
    EXPECT_EQ(move.GetRandomPoint(), nullptr);
    ShootPoint& only = Object::Create("Only", &holder).Add<ShootPoint>();
    move.Destination = &only;
    // The first value after seed 7 is noted and the generator is seeded alike again. Had
    // GetRandomPoint drawn a number for a single candidate, the next value would be the second of
    // the sequence and not this one.
    Random::Seed(7);
    const float next = Random::Value();
    Random::Seed(7);
    EXPECT_EQ(move.GetRandomPoint(), &only);
    EXPECT_EQ(Random::Value(), next) << "no draw was taken";

    ShootPoint& other = Object::Create("Other", &holder).Add<ShootPoint>();
    // Destination is still set, so the choice is between it and the one point in the list.
    move.Destinations = {&other};
    std::map<const ShootPoint*, int> picks;
    for (int draw = 0; draw < 200; ++draw) ++picks[move.GetRandomPoint()];
    // Even odds give about 100 picks each in 200 draws, with a standard deviation near 7; a floor
    // of 60 is passed by any roughly even choice and failed by a lopsided one.
    EXPECT_GT(picks[&only], 60);
    EXPECT_GT(picks[&other], 60);
}

TEST_F(NpcActions, AWalkModifierIsShownFromTheOrderedMoveUntilTheMoveEndsOrIsCancelled) {
    auto controller = std::make_shared<AnimatorController>();
    // The controller declares the parameter under the same name that the modifier sets and the
    // test reads back.
    controller->Parameters.push_back({"WalkTexting", AnimatorController::EParameterType::Bool, 0});
    Object& body = Object::Create("Walker");
    Animator& animator = body.Add<Animator>();
    animator.SetController(controller);
    const Handle<NpcView> view = &body.Add<NpcView>();
    // The fixture's entity has NpcData alone; the move is ordered and followed through this
    // component, so it has to be there before Execute.
    manager.AddComponentData(npc, NavmeshMoveData());
    auto& move = holder.Add<MoveToShootPointAction>();
    move.Modifier = MoveToShootPointAction::EMoveModifier::WalkTexting;
    move.Destination = &Object::Create("Roof", &holder).Add<ShootPoint>();
    const auto moveState = [&] { return manager.GetComponentData<NavmeshMoveData>(npc).State; };

    CancellationSource arriving;
    Task<> run = move.Execute(manager, npc, view, arriving.Token());
    // No step has passed yet: Execute gives the order and sets the modifier before it first waits.
    EXPECT_EQ(moveState(), NavmeshMoveData::EState::SetDestination);
    EXPECT_TRUE(animator.GetBool("WalkTexting"));
    StepSeconds(1);
    EXPECT_TRUE(animator.GetBool("WalkTexting"));
    // The test plays the part of navigation here: Idle is what tells the action that the walk has
    // ended.
    manager.GetComponentData<NavmeshMoveData>(npc).State = NavmeshMoveData::EState::Idle;
    Step();
    ASSERT_TRUE(run.IsDone());
    EXPECT_NO_THROW(run.Result());
    EXPECT_FALSE(animator.GetBool("WalkTexting"));

    CancellationSource cancelled;
    run = move.Execute(manager, npc, view, cancelled.Token());
    Step();
    EXPECT_TRUE(animator.GetBool("WalkTexting"));
    cancelled.Cancel();
    Step();
    ASSERT_TRUE(run.IsDone());
    // A cancelled move writes Stop, unlike an arrival, which leaves the Idle that it found.
    EXPECT_EQ(moveState(), NavmeshMoveData::EState::Stop) << "the NPC is halted where it is";
    EXPECT_FALSE(animator.GetBool("WalkTexting"));
}

TEST_F(NpcActions, ADroppedItemFallsOnceWithItsColliderOnSoThatItLands) {
    Object& npcBody = Object::Create("Body");
    Object& rifle = Object::Create("Rifle", &npcBody);
    auto& item = rifle.Add<NpcItem>();
    auto& collider = rifle.Add<BoxCollider>();
    // Collider off and body kinematic is how the item is carried; a drop has to undo both, or it
    // would hang in the air or fall through the ground.
    collider.SetEnabled(false);
    rifle.Add<Rigidbody>().SetIsKinematic(true);
    // The death of the owner and the explicit drop both come before the step; together they must
    // leave the item just as one drop would.
    item.OnOwnerDead();
    item.Drop();
    Step();
    EXPECT_EQ(rifle.Parent(), nullptr);
    EXPECT_TRUE(collider.Enabled());
    EXPECT_FALSE(rifle.Require<Rigidbody>().IsKinematic());
}

TEST_F(NpcActions, AGroupWhoseSessionWentDuringItsDelaySpawnsNothingAndStaysHidden) {
    // The session is just an entity here, so destroying it is enough to end it.
    const Entity session = manager.CreateEntity<NpcData>();
    Object& guard = Object::Create("Guard");
    auto& group = holder.Add<GroupSpawner>();
    group.Npc = &guard.Add<NpcSpawner>();
    group.Delay = 1;
    Task<> run = group.Process(manager, session);
    EXPECT_FALSE(guard.ActiveSelf()) << "hidden until it spawns";
    manager.DestroyEntity(session);
    // 1.1 seconds passes the delay of 1, so the group wakes, finds its session gone and finishes
    // without an exception.
    StepSeconds(1.1);
    ASSERT_TRUE(run.IsDone());
    EXPECT_NO_THROW(run.Result());
    EXPECT_FALSE(guard.ActiveSelf());
}

TEST_F(NpcActions, AHitIsTakenFromTheSideThatTheBulletTravelsTowards) {
    auto& view = holder.Add<NpcView>();
    holder.SetRotation(LookRotation(kForward));
    const Vec3 right = holder.Right(), forward = holder.Forward();
    // Sides are judged in the holder's own axes: 1 along forward, 0 against it, 2 along right, 3
    // along left. A vertical or zero direction has no side and gives 0, and an even diagonal
    // between forward and right goes to forward.
    for (const auto& [direction, side] : {std::pair{-kUp, 0},
                                          {Vec3(), 0},
                                          {forward, 1},
                                          {-forward, 0},
                                          {right, 2},
                                          {-right, 3},
                                          {Normalized(right + forward), 1}}) {
        EXPECT_EQ(view.GetHitDirection(direction), side) << direction.x << " " << direction.y << " " << direction.z;
    }
}

TEST_F(NpcActions, ABulletMeetsTheBoneOfItsOwnNpcAmongTheNearestSixteenOnTheHitBoxLayer) {
    // Seventeen men in a file along the shot, each with one bone on the hit-box layer; a wall in front of them on the
    // same layer belongs to no NPC and is passed over.
    constexpr std::pair<std::string_view, gamedata::EBodyPart> kBones[] = {{"Head", gamedata::EBodyPart::Head},
                                                                           {"LeftLowerLeg", gamedata::EBodyPart::LLeg},
                                                                           {"RightUpperArm", gamedata::EBodyPart::RArm},
                                                                           {"Spine", gamedata::EBodyPart::Stomach},
                                                                           {"LeftHand", gamedata::EBodyPart::Chest}};
    // Seventeen men are one more than the sixteen places of the cast, before the wall is even
    // counted.
    constexpr int kBodiesLayer = 11, kMen = 17;
    Object& wall = Object::Create("Wall");
    wall.SetLayer(kBodiesLayer);
    wall.SetPosition({0, 0, 0.5f});
    wall.Add<BoxCollider>().SetSize({2, 2, 0.1f});
    std::vector<std::unique_ptr<PveEnginePhysicActor>> actors;
    for (int man = 0; man < kMen; ++man) {
        const Entity entity = manager.CreateEntity<NpcData, TransformData>();
        // The position goes to the entity, not to the body object; Init below ties the view to
        // that entity.
        manager.SetComponentData(entity, TransformData({0, 0, 2.0f + static_cast<float>(man)}, Quat(1, 0, 0, 0)));
        Object& body = Object::Create("Npc" + std::to_string(man));
        body.Add<NpcView>().Init(entity, manager);
        // Names repeat every five men, so man 6 carries the bone at index 1, LeftLowerLeg.
        Object& bone = Object::Create(std::string(kBones[man % std::size(kBones)].first), &body);
        bone.SetLayer(kBodiesLayer);
        bone.Add<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        actors.push_back(
            std::make_unique<PveEnginePhysicActor>(entity, entity, manager, "Npc(" + std::to_string(man) + ")"));
    }
    // The last man stands at z = 18, well within the 30 of the segment, so a miss comes from the
    // number of places and not from the length.
    const simple_cast::Segment shot({0, 0, 0}, {0, 0, 30});
    for (int man = 0; man < kMen; ++man) {
        const auto hit = actors[static_cast<size_t>(man)]->Linecast(shot);
        // The wall takes one of the sixteen places, so the last two men are out of the cast's reach.
        if (man >= 15) {
            EXPECT_FALSE(hit) << man;
            continue;
        }
        ASSERT_TRUE(hit) << man;
        // A bone is 0.5 deep around its man, so its near face lies 0.25 before him: man 0 at 2 is
        // hit at 1.75, man 3 at 5 is hit at 4.75.
        EXPECT_NEAR(hit->Distance, 1.75f + static_cast<float>(man), 1e-3f) << man;
        EXPECT_EQ(hit->Tag, static_cast<int>(kBones[static_cast<size_t>(man) % std::size(kBones)].second)) << man;
    }
}

}  // namespace
}  // namespace pve
