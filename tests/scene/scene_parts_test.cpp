/*
 * Checks single pieces of the scene one at a time: tracers, camera shake, blackouts, rigs, pools,
 * rifle meshes, details and culling. The tests that need only a few components describe them as
 * XML and build them through the fixture, while those that need a live mob or its weapon enter a
 * duel first. A test then drives its piece, either by calling its method directly or by stepping
 * frames until timers and loads have run, and compares the result with hand-worked values. The
 * blackout test uses no scene at all, as it passes the time in as a number.
 */
#include <gmock/gmock.h>

#include "battle/map/map.h"
#include "battle/movement/move_data.h"
#include "battle/movement/physics_movement.h"
#include "core/settings/game_settings.h"
#include "engine/animation/constraints.h"
#include "engine/platform/assets.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/types/type_builder.h"
#include "scene/game/blackouts.h"
#include "scene/game/game_view.h"
#include "scene/mob_parts/rig_helpers.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/quality/scene_quality.h"
#include "scene/views/item_spawn_point.h"
#include "scene/views/item_views.h"
#include "scene/views/rifle_assembler.h"
#include "scene/weapons/weapon_view.h"
#include "scene/world/view_pools.h"
#include "support/views/battle_scene.h"

namespace scene {
namespace {

class SceneParts : public BattleScene {
public:
    // Stores the text under one fixed path and instantiates it at once, so a second call replaces
    // the text but leaves objects built earlier as they were. The culling test relies on this to
    // hold two different objects together.
    static Object& Make(std::string_view xml) {
        engine::Assets::Put("test/part.xml", xml);
        return Instantiate("test/part");
    }
};

TEST_F(SceneParts, ATracerLeavesTheMuzzleAndJoinsTheBullet) {
    Object& tracer = Instantiate("views/tracer");
    auto& view = tracer.Require<BulletView>();
    // The muzzle is 1 to the side of the bullet's line, and the view closes that gap over the
    // first 10 units flown. At 5 units the offset is 1 - 5/10 = 0.5, and at 20 it stays at 0
    // instead of crossing to the other side.
    view.Init({{1, 0, 0}, kForward}, {}, 10);
    ProjectileData bullet;
    for (const auto [flown, offset] : {std::pair{5.0f, 0.5f}, {20.0f, 0.0f}}) {
        bullet.LinearDistance = bullet.Position.z = flown;
        view.Refresh(bullet);
        EXPECT_EQ(view.Position(), Vec3(offset, 0, flown));
    }
    // Only the start and two refreshes have happened, so there are fewer samples than bones. The
    // tail sits at the muzzle and the back at the first refresh, while the middle has no older
    // sample and stays with the view.
    EXPECT_EQ(tracer.Find("Middle")->Position(), view.Position());
    EXPECT_EQ(tracer.Find("Back")->Position(), Vec3(0.5f, 0, 5));
    EXPECT_EQ(tracer.Find("Tail")->Position(), Vec3(1, 0, 0));

    // Once every bone has its sample, each new one pushes the oldest out; a refresh draws before it samples.
    for (const float flown : {30.0f, 40.0f, 50.0f, 60.0f}) {
        bullet.LinearDistance = bullet.Position.z = flown;
        view.Refresh(bullet);
    }
    // The refresh at 60 draws from the samples taken up to 50. From tip to tail the bones
    // therefore stand at 50, 40, 30, 20 and 5, and the muzzle sample at 0 has dropped out.
    EXPECT_EQ(tracer.Find("Tip")->Position(), Vec3(0, 0, 50));
    EXPECT_EQ(tracer.Find("Back")->Position(), Vec3(0, 0, 20));
    EXPECT_EQ(tracer.Find("Tail")->Position(), Vec3(0.5f, 0, 5));

    // After death the trail closes up, so once the timeout has passed even the last bone has
    // reached the place where the bullet ended.
    view.Die(bullet);
    StepSeconds(view.DieTimeout());
    EXPECT_EQ(tracer.Find("Tail")->Position(), bullet.Position);
}

TEST_F(SceneParts, APositionShakeWalksByRandomStepsAndEndsWhereTheCameraBegan) {
    Object& eye = Object::Create("Eye");
    eye.Add<Camera>().IsMain = true;
    eye.SetLocalPosition({1, 2, 3});
    ASSERT_EQ(Camera::Main(), eye.Get<Camera>());
    const Vec3 start = eye.LocalPosition();
    SpawnGlobal(GameView::ShakeMainCameraPosition(1, -1));
    EXPECT_EQ(eye.LocalPosition(), start) << "a negative duration shakes nothing";

    // Draws the two random steps that the shake will draw, then seeds again so that the shake gets
    // the same ones. Nothing else may draw from Random in between, or the expected offsets no
    // longer match.
    Random::Seed(5);
    const Vec2 first = Random::InsideUnitCircle() * Vec2(0.3f, 1);
    const Vec2 second = Random::InsideUnitCircle() * Vec2(0.3f, 1);
    Random::Seed(5);
    SpawnGlobal(GameView::ShakeMainCameraPosition(1, 0.2f));
    // The first step is applied while the coroutine is being spawned, before any frame has run.
    // Only x and y are compared here, and the check at the end covers z as well.
    EXPECT_NEAR(Distance(Vec2(eye.LocalPosition() - start), first), 0, 1e-5f);
    Step();
    EXPECT_NEAR(Distance(Vec2(eye.LocalPosition() - start), first + second), 0, 1e-5f) << "each step adds to the last";
    // Half a second is well past the 0.2 of the shake, so the summed steps must have been undone.
    StepSeconds(0.5);
    EXPECT_NEAR(Distance(eye.LocalPosition(), start), 0, 1e-5f);
}

TEST(Blackouts, TheRequestThatEndsLastIsShownWithTheDarkestAlphaOfThoseActive) {
    using enum EAlphaChanel;
    Blackouts blackouts;
    EXPECT_EQ(blackouts.PictureAt(0), std::nullopt);
    const int clear = blackouts.Request(0, 10, "clear", Transparent);
    EXPECT_EQ(blackouts.PictureAt(1)->Alpha, 0) << "a transparent one alone shows only its message";
    // Both are active at time 1. The message comes from "clear", which ends at 10 rather than 5,
    // but the alpha is the larger of 0 and 1 and so comes from "dark". Message and alpha may thus
    // belong to different requests.
    const int dark = blackouts.Request(0, 5, "dark", Opaque);
    const auto both = blackouts.PictureAt(1);
    EXPECT_EQ(both->Message, "clear");
    EXPECT_EQ(both->Alpha, 1);
    EXPECT_EQ(blackouts.PictureAt(6)->Alpha, 0) << "the opaque one has ended";

    // Ends the opaque request at its own start, so that it no longer counts at time 1 and the 0.75
    // of the translucent one is the darkest left.
    blackouts.EndAt(dark, 0);
    blackouts.Request(0, 5, "dim", Translucent);
    EXPECT_EQ(blackouts.PictureAt(1)->Alpha, 0.75f);
    blackouts.EndAt(clear, 12);
    EXPECT_EQ(blackouts.PictureAt(11)->Message, "clear") << "a later end holds it past its own";
    // The end time itself is already outside a request: one that ends at 1 is not shown at 1, and
    // "dim", which runs to 5, takes over the message.
    blackouts.EndAt(clear, 1);
    EXPECT_EQ(blackouts.PictureAt(1)->Message, "dim") << "an end at once makes it inactive";
    blackouts.EndAllAt(1);
    EXPECT_EQ(blackouts.PictureAt(1), std::nullopt);
    for (int taken = 0; taken < 30; ++taken) blackouts.Request(1, 1, "", Opaque);
    EXPECT_EQ(blackouts.Request(1, 1, "", Opaque), Blackouts::kNoTicket) << "thirty at once are all it holds";
}

TEST_F(SceneParts, APeekTurnsItsSourcesPitchIntoARollAndResetsTheSource) {
    // The roll is 180 minus the pitch, so a pitch of 10 gives 170. Resetting the source afterwards
    // keeps the pitch from acting on the source as well as on the body.
    for (const auto [pitch, roll] : {std::pair{0.0f, 180.0f}, {10.0f, 170.0f}}) {
        Object& body = Make(R"(<Object><PeekRotation _source="Source"/><Object name="Source"/></Object>)");
        Object& source = *body.Find("Source");
        source.SetLocalRotation(Euler(pitch, 0, 0));
        body.Require<PeekRotation>().LateUpdate();
        EXPECT_NEAR(Angle(body.LocalRotation(), Euler(0, 0, roll)), 0, 0.01f) << pitch;
        EXPECT_EQ(source.LocalRotation(), Quat()) << pitch;
    }
}

TEST_F(SceneParts, TheAimRigBlendsInAtOnceOutOfCoverAndSwitchesOffOnlyOnceItHasBlendedOut) {
    Enter(kDuel);
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
    MobView& body = *Enemies().at(0);
    auto& aim = body.Owner().Require<AimMobView>();
    body.AfterPresentationUpdate.Disconnect(&aim);  // the test gives the states
    const engine::Rig& rig = *aim.AimRig;
    const Entity entity = body.Entity();
    MobData mob = GetComponent<MobData>(entity);
    // A copy of the mob's data, so the states set below reach the view only through the direct
    // call and the battle's own mob keeps its state.
    const auto show = [&](bool inCover, Mob::EState state) {
        mob.States.SetIsInCover(inCover);
        mob.States.SetMobState(state);
        aim.MobViewOnAfterPresentationUpdate(entity, mob, body);
    };
    // Brings the rig to a known start, fully blended out and switched off, since the duel may have
    // left it in either state. The extra 0.1 lets the blend pass its end.
    show(true, Mob::EState::Idle);
    StepSeconds(aim.DisableTime + 0.1);
    ASSERT_FALSE(rig.IsLayerActive);
    ASSERT_EQ(rig.Weight, 0);

    show(false, Mob::EState::Idle);
    EXPECT_TRUE(rig.IsLayerActive) << "out of cover and standing, it blends in at once";
    // The aim target is put 10 units ahead of the head, along the way the head looks.
    EXPECT_NEAR(Distance(aim.TargetObject->Position(), mob.GetHeadPosition() + mob.HeadForward() * 10.0f), 0, 1e-4f);
    const ShootPoint* post = AimMobView::GetCurrentShootPoint(GetComponent<MoveData>(entity));
    ASSERT_TRUE(post);
    EXPECT_NEAR(Angle(body.Owner().Rotation(), post->Rotation()), 0, 0.01f) << "the body faces the way of its post";
    StepSeconds(aim.EnableTime + 0.1);
    EXPECT_EQ(rig.Weight, 1);

    show(false, Mob::EState::Run);
    // Stops halfway through the blend out, where the weight must lie strictly between 0 and 1 and
    // the layer must still be on. Switching it off here would make the pose jump.
    StepSeconds(aim.DisableTime / 2);
    EXPECT_TRUE(rig.IsLayerActive) << "on until the blend out ends";
    EXPECT_GT(rig.Weight, 0);
    EXPECT_LT(rig.Weight, 1);
    show(false, Mob::EState::Idle);
    // Waits long enough for the interrupted blend out to have reached its end. Had it not been
    // killed, its last step would have switched the layer off under the new blend in.
    StepSeconds(aim.DisableTime);
    EXPECT_TRUE(rig.IsLayerActive) << "blending in again has killed the blend out";
    StepSeconds(aim.EnableTime);
    EXPECT_EQ(rig.Weight, 1);

    show(true, Mob::EState::Idle);
    StepSeconds(aim.DisableTime + 0.1);
    EXPECT_FALSE(rig.IsLayerActive) << "cover blends it out";
    EXPECT_EQ(rig.Weight, 0);

    // The rig exists and is named by the view, but the builder lists no layers, so there is
    // nothing to switch on or off. The error must come while the object is being made, with no
    // frame stepped.
    Make(R"(<Object><Rig id="aim"/><RigBuilder/><AimMobView AimRig="#aim"/></Object>)");
    EXPECT_EQ(Errors.Take("has no rig layer of its aim rig"), 1) << "a builder without that rig is refused at once";
}

TEST_F(SceneParts, TheRifleInTheHandsAloneIsNeverCulledForItsNearness) {
    Enter(kDuel);
    const MobView& hands = *MobView::FindMobView(Player().Pawn(), ViewVariant::View1);
    const auto held = hands.Gun()->Owner().GetAllInChildren<MeshRenderer>(true);
    // A second view of the same weapon, not held by anyone, gives the bounds to compare with. It
    // must keep its own size, so the widening may not touch a mesh that both views share.
    const Handle<ShootEntityView> spare = Await(ItemViews::Current().GetWeaponView(Weapon));
    const auto plain = spare->Owner().GetAllInChildren<MeshRenderer>(true);
    ASSERT_EQ(held.size(), plain.size());
    ASSERT_FALSE(held.empty());
    for (size_t part = 0; part < held.size(); ++part) {
        const Bounds& wide = held[part]->SharedMesh()->LocalBounds;
        const Bounds& own = plain[part]->SharedMesh()->LocalBounds;
        // Extents are half sizes, so adding 1 to each moves every face of the box out by 1 while
        // the centre stays.
        EXPECT_EQ(wide.Extents, own.Extents + Vec3(1)) << part;
        EXPECT_EQ(wide.Center, own.Center) << part;
    }
}

TEST_F(SceneParts, PooledViewsAreKeptAndFoundByTheirIds) {
    auto& pools = Object::Create("Pools").Add<pools::Assets>();
    const ObjectTemplate tracer{.Path = "views/tracer"};
    auto& first = pools.GetView<BulletView>(tracer);
    EXPECT_EQ(first.PoolId(), 0);
    pools.PutView(first);
    EXPECT_FALSE(first.Owner().ActiveSelf());

    // The first view's id is also the mark of one not yet registered, so it gains a second id.
    EXPECT_EQ(&pools.GetView<BulletView>(tracer), &first);
    EXPECT_TRUE(first.Owner().ActiveSelf());
    EXPECT_EQ(first.PoolId(), 1);
    // The pool is empty again because the first view has been taken out, so this call has to make
    // another one.
    auto& second = pools.GetView<BulletView>(tracer);
    EXPECT_EQ(second.PoolId(), 2);
    // Both ids of the first view lead to it, and ids outside the range handed out, here -1 and 3,
    // give null.
    for (const auto [id, found] :
         {std::pair{-1, (BulletView*)nullptr}, {0, &first}, {1, &first}, {2, &second}, {3, nullptr}}) {
        EXPECT_EQ(pools.GetView<BulletView>(id), found) << id;
    }
}

TEST_F(SceneParts, AnItemTakenWhileItLoadsIsNotShownAndComesBackLater) {
    Object& pickup = Make(
        R"(<Object><ItemSpawnPoint _spawnWhat="Rifle" _respawnSec="2" _slot="Slot"/><Object name="Slot"/></Object>)");
    Object& walker = Object::Create("Walker", nullptr, false);
    auto& mover = walker.Add<MobPhysicsMover>();
    mover.Manager = EntityWorld::Create("Test");
    mover.Entity = mover.Manager.CreateEntity<MobData>();

    // One frame lets the spawn point begin its load, and the walker then touches it before the
    // view has arrived. The item is handed over all the same, as the check on the mob's hand
    // shows.
    Step();
    pickup.Require<ItemSpawnPoint>().OnTriggerEnter(walker.Add<SphereCollider>());
    EXPECT_EQ(mover.Manager.GetComponentData<MobData>(mover.Entity).GetItemInHand.Type(), EntityType(0x1106));
    // The respawn takes 2 seconds. At 1.5 the slot must still be empty, even though the load begun
    // earlier has had time to finish, and at 2.5 the item is back.
    StepSeconds(1.5);
    EXPECT_EQ(pickup.Child(0).ChildCount(), 0);
    StepSeconds(1);
    EXPECT_EQ(pickup.Child(0).ChildCount(), 1);
}

TEST_F(SceneParts, ARiflesPartsShareOneMeshAndOneAtlas) {
    engine::Assets::Put("test/paint.xml", R"(<Material texture="textures/paints/coral.png"/>)");
    const Object& rifle = Make(R"(
        <Object>
          <MeshRenderer/><Rifle _go="true" _body="Body" _magazine="Magazine" _stock="Empty"/>
          <Object name="Part" active="false"><MeshRenderer mesh="builtin/quad" material="test/paint.xml"/></Object>
          <Object name="Body"><RifleHardPoint _prefab="../Part"/></Object>
          <Object name="Magazine" position="0 -5 0"><RifleHardPoint _prefab="../Part"/></Object>
          <Object name="Empty"><RifleHardPoint/></Object>
        </Object>)");
    Step();

    const auto& merged = rifle.Require<MeshRenderer>();
    // Two quads of 4 vertices each, one for the body and one for the magazine. The stock's hard
    // point has no prefab and adds nothing.
    ASSERT_EQ(merged.SharedMesh()->Vertices.size(), 8u);
    for (const Vertex& vertex : merged.SharedMesh()->Vertices) {
        // The magazine lies at y = -5, so a height above -1 marks a vertex of the body. Each part
        // must keep its texture coordinates inside its own area of the atlas, and clamping to that
        // area leaves a coordinate unchanged only if it is inside.
        const Rect area = vertex.Position.y > -1 ? Rect{0, 0.5f, 0.5f, 0.5f} : Rect{0.5f, 0, 0.25f, 0.25f};
        EXPECT_EQ(glm::clamp(vertex.Uv, area.Min(), area.Max()), vertex.Uv);
    }
    const auto opacityAt = [&](int x, int y) {
        // Pixels are stored row by row with 4 bytes each, and the last of the four is the opacity.
        return merged.SharedMaterial()->BaseTexture()->Pixels()[(y * Rifle::kAtlasSize + x) * 4 + 3];
    };
    EXPECT_EQ(opacityAt(1100, 100), 255);
    EXPECT_EQ(opacityAt(100, 600), 0);
    EXPECT_FALSE(merged.SharedMaterial()->GetTexture("_BumpMap")) << "no part has a normal map, so none is made";
}

TEST_F(SceneParts, ADetailShowsOnlyWhileAllItsKindsAreWanted) {
    // The car park needs two kinds at once and starts hidden, so the first setting has to switch
    // it on. The last pair names no object and must do no harm.
    Object& map = Make(R"(
        <Object>
          <SceneDetalizationManager>
            <_pairs><Pair Type="Props" Object="Crates"/><Pair Type="Terrain, Cars" Object="CarPark"/><Pair Type="Cars"/></_pairs>
          </SceneDetalizationManager>
          <Object name="Crates"/><Object name="CarPark" active="false"/>
        </Object>)");
    auto& details = core::Game::Settings()->SceneDetails;
    details.Set(ESceneDetails::All);
    EXPECT_TRUE(map.Find("CarPark")->ActiveSelf());
    // Terrain is wanted but Cars is not, so the car park goes. One matching kind is not enough.
    details.Set(ParseAs<ESceneDetails>("Terrain, Props"));
    EXPECT_TRUE(map.Find("Crates")->ActiveSelf());
    EXPECT_FALSE(map.Find("CarPark")->ActiveSelf());
}

// White at slice 0 is the author's "no change": such a renderer keeps no properties of its own, and so may still batch.
TEST_F(SceneParts, AMaterialOverrideSetsItsPropertiesOnlyWhenItChangesSomething) {
    struct Case {
        std::string_view Fields;
        bool SetsProperties;
    };
    // The properties are set all together or not at all: a colour alone also sets the slice, and a
    // slice alone also sets both colour properties.
    for (const Case& each : {Case{"", false}, Case{R"(_color="1 0 0 1")", true}, Case{R"(_slice="3")", true}}) {
        SCOPED_TRACE(each.Fields);
        Object& box = Make("<Object><MeshRenderer/><MaterialOverride " + std::string(each.Fields) + "/></Object>");
        const MaterialPropertyBlock& properties = box.Require<MeshRenderer>().Properties;
        EXPECT_EQ(properties.Has("_BaseColor"), each.SetsProperties);
        EXPECT_EQ(properties.Has(shader_property::kColor), each.SetsProperties);
        EXPECT_EQ(properties.Has("_Slice"), each.SetsProperties);
    }
}

TEST_F(SceneParts, AWiderCullingFrustumHoldsOnlyForItsOwnCameraWhileEnabled) {
    Object& eye = Make(R"(<Object><Camera fieldOfView="40"/><OverrideFrustrumCulling NewFov="90"/></Object>)");
    Object& other = Make(R"(<Object><Camera/></Object>)");
    Step();
    auto& camera = eye.Require<Camera>();
    Graphics::Current().BeginCamera(camera);
    Graphics::Current().BeginCamera(other.Require<Camera>());
    ASSERT_TRUE(camera.CullingMatrix.has_value());
    // Only the field of view is replaced. Aspect, near and far planes and the view matrix are the
    // camera's own.
    EXPECT_EQ(*camera.CullingMatrix,
              Camera::Perspective(90, camera.Aspect(), camera.Near, camera.Far) * camera.WorldToCameraMatrix());
    EXPECT_FALSE(other.Require<Camera>().CullingMatrix.has_value());
    // Disabling takes the matrix away at once, without waiting for the camera to begin another
    // frame.
    eye.Require<OverrideFrustrumCulling>().SetEnabled(false);
    EXPECT_FALSE(camera.CullingMatrix.has_value());
}

}  // namespace
}  // namespace scene
