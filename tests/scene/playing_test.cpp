/*
 * Plays whole battles with the server's world and the player's scene in one process, and compares
 * what the views show with what the server holds. The fixture enters a match, silences the bots
 * and waits for calm; its helpers then change the server's components through the mob's id, since
 * a view knows just the entity of its own world. Changes made on the server reach the views after
 * some frames, so tests step or wait between an act and its check. Tests that instead write to the
 * player's own components and call an update by hand are looking at one single frame. Two derived
 * fixtures use the same start with a match of their own, one for long shots with drop and wind,
 * one for the way bodies come to rest.
 */
#include <gmock/gmock.h>

#include "battle/map/map.h"
#include "battle/map/surface.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/messages/battle_api.h"
#include "core/settings/game_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/weapons/weapon_info.h"
#include "hud/input/drag_panel.h"
#include "hud/input/drag_redirectors.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "pve/npc/npc_view.h"
#include "scene/mob_parts/item_catcher.h"
#include "scene/projectiles/projectile_views.h"
#include "scene/projectiles/shoot_mark.h"
#include "scene/weapons/scope_ui.h"
#include "scene/weapons/scope_view.h"
#include "scene/weapons/weapon_view.h"
#include "support/engine/player_hands.h"
#include "support/gamedata/design_data_test.h"
#include "support/views/battle_scene.h"

namespace scene {
namespace {

/// A team match in which the bots have reached their points and do nothing more.
class Playing : public BattleScene {
public:
    void SetUp() override { EnterStill(kTeamMatch); }

    // The order matters: the bot system is switched off first, then the inputs it left are
    // cleared, as nothing would take them back afterwards and the mobs would go on acting on them.
    // The four seconds let movements already begun come to their end.
    void EnterStill(EntityType match) {
        Enter(match);
        Server().RequireWorld().FindSystem("Bot_Logic")->SetEnabled(false);
        Server().RequireWorld().ForEach<InputData>([](InputData& input) { input = {}; });
        StepSeconds(4);
    }

    static SafeEntityManager Server() { return World().ServerEntityManager(); }
    // The view's entity belongs to the client's world, so the way leads through its data to the
    // server's copy, and from the id there to the server's entity. It needs a living mob: once the
    // mob is gone the view's entity is null.
    static Entity ServerEntityOf(const MobView& view) {
        return EntitiesWorld::GetMobFromId(OnServer(GetComponent<MobData>(view.Entity())).Id());
    }
    // The offset is in the head bone's own axes, so the point tilts and turns with the head and
    // stays inside it in crouched and leaning poses.
    static Vec3 SkullOf(const MobView& view) { return view.HeadBone()->TransformPoint({0, 0.1f, 0}); }
    // Nothing here is checked for null: the player must have a view with a gun and a scope before
    // this is called.
    static ScopeView& Scope() { return *Player().PawnView()->Gun()->Scope(); }

    void Fire() {
        Order([](InputData& input) { input.SetUseState(true); });
    }

    /// Has the server walk the mob to the point of that kind in its group. False when the group has none.
    bool Post(const MobView& enemy, EShootPointType kind) {
        // The group is that of the mob's present point. True may mean no more than that the walk
        // was ordered, so callers step some seconds before they rely on the pose.
        auto& move = Server().GetComponentData<MoveData>(ServerEntityOf(enemy));
        for (const ShootPoint* point : *Map::Current().GetShootGroup(move.ShootPointId.Group())) {
            if (point->Type() != kind) continue;
            // A mob already at the point is left alone, and that too counts as posted.
            if (point->Id() != move.ShootPointId) move.MoveTo(ServerEntityOf(enemy), point->Id(), 0, false);
            return true;
        }
        return false;
    }

    /// Has the server walk the mob to the nearest point of another group of its side, at least `metres` away.
    void Relocate(const MobView& enemy, float metres) {
        // Distances are taken from where the mob is now to the shooting position of each point.
        // With `metres` at 6 and other groups' points at 4, 9 and 7, the first is passed over, the
        // second taken and the third put in its place.
        const Entity mob = ServerEntityOf(enemy);
        const MobData& data = Server().GetComponentData<MobData>(mob);
        auto& move = Server().GetComponentData<MoveData>(mob);
        const ShootPoint* nearest = nullptr;
        for (const auto& group : Map::Current().GetTeamPoints(data.TeamId, data.Id().SessionId())) {
            for (const auto& point : *group) {
                const float away = Distance(point->ShootPosition(), data.Position);
                // Points of the mob's present group are left out however far off they lie.
                if (point->Id().Group() == move.ShootPointId.Group() || away < metres) continue;
                if (!nearest || away < Distance(nearest->ShootPosition(), data.Position)) nearest = &*point;
            }
        }
        // A failed assertion returns from this function alone; the calling test runs on, with no
        // walk ordered.
        ASSERT_TRUE(nearest);
        move.MoveTo(mob, nearest->Id(), 0, false);
    }

    /// So that shots may be counted on it without its dying.
    static void MakeTough(const MobView& enemy) {
        // The health is raised in the player's base stats first and the mob's stats are worked out
        // from them, so that the maximum is up before the present health is set to it. Raising
        // just the mob's health would leave the two at odds.
        MobData& target = OnServer(GetComponent<MobData>(enemy.Entity()));
        PlayerData& player = *EntitiesWorld::TryGetPlayerData(target.Id());
        player.Stats.BaseStats.Health = 5000;
        target.Stats.UpdateStats(player.Stats);
        target.SetHealth(player.Stats.BaseStats.Health);
    }

    /// The server lets a bullet of `shooter` kill `victim`.
    void Kill(const MobView& victim, const MobView& shooter) {
        // No bullet flies: the hit is raised in the server's world as it stands, naming the
        // shooter by id and the victim by entity. The victim's entity is therefore looked up here,
        // before the death.
        HitComponent hit(OnServer(GetComponent<MobData>(shooter.Entity())).Id(), ServerEntityOf(victim), 5000);
        hit.BodyParts = EBodyPart::Chest;
        hit.Item = Weapon.AsItem();
        hit.Dir = Normalized(victim.Position() - shooter.Position());
        EntitiesWorld::Raise(Server(), hit);
        // The death has reached the client when the view has lost its entity. The view itself
        // outlives that for some seconds, so the reference may still be read here.
        ASSERT_TRUE(StepUntil([&] { return victim.Entity().IsNull(); }, 1));
    }
};

TEST_F(Playing, CoverSwapsHandsForBodyAndKeepsTheTargetInTheMiddle) {
    // The ray starts 6 m ahead of the camera, beyond the figure and the cover that stand close
    // before it when the camera is behind the player. The result is read unchecked, so something
    // must lie in the line of sight.
    const auto seen = [] {
        return Physics::Raycast({Player().CameraPosition() + Player().Forward() * 6.0f, Player().Forward()})->Point;
    };
    SetCover(false);
    LookAt(Enemies().at(0)->Position());
    EXPECT_TRUE(Player().PawnView()->IsHands());
    EXPECT_LT(Distance(Player().CameraPosition(), Pawn().GetFireOrigin()), 0.01f);
    // The point is measured through the eyes, before the camera moves. After the change to cover
    // the direction to this same point is worked out anew from the camera's new place, so it is
    // the target that must hold and not the angle.
    const Vec3 target = seen();

    SetCover(true);
    EXPECT_FALSE(Player().PawnView()->IsHands());
    EXPECT_FALSE(Rig().ScopeEventCamera().Enabled());
    EXPECT_LT(Angle(Player().Forward(), target - Player().CameraPosition()), 0.2f);

    StepSeconds(1.5);
    // The low byte of the item in hand is the count of rounds. It must be the same after the
    // trigger, because the press is spent on leaving cover and fires nothing.
    const int cartridges = Pawn().GetItemInHand.ValueByteLo();
    const Vec3 seenFromCover = seen();
    Fire();
    StepSeconds(0.5);
    EXPECT_EQ(Rig().CameraType(), ECameraType::Fpc) << "the trigger leaves cover";
    EXPECT_EQ(Pawn().GetItemInHand.ValueByteLo(), cartridges);
    EXPECT_LT(Angle(Player().Forward(), seenFromCover - Player().CameraPosition()), 0.2f);
}

// The test enters the match step by step, in order to catch the frame in which the camera has
// changed to cover but is still on its way there.
TEST_F(BattleScene, LeavingCoverOnArrivalLooksAcrossTheMapAndNotWhereTheCameraWasPassing) {
    BeginToEnter(kDuel);
    ASSERT_TRUE(
        StepUntil([] { return World().IsReadyForPlay() && Rig().CameraType() == ECameraType::MoveAlongSegment; }));
    ASSERT_TRUE(StepUntil([] { return Rig().CameraType() == ECameraType::Cover; }));
    ASSERT_TRUE(Rig().IsInTransition());
    // The flag is cleared on the client's pawn and the controller updated by hand, so the change
    // is met in the middle of the transition, with no further frame to let the camera arrive.
    Pawn().States.SetIsInCover(false);
    Player().PresentationUpdate();
    ASSERT_EQ(Rig().CameraType(), ECameraType::Fpc);
    // The reference is the direction of the shooting point. A heading taken from the passing
    // camera would be off by more than the ten degrees allowed.
    EXPECT_LT(Angle(Pawn().HeadForward(), Player().GetCurrentShootPoint()->Forward()), 10);
}

TEST_F(BattleScene, StoppingARunOutOfCoverKeepsInSightWhatTheFollowingCameraSaw) {
    BeginToEnter(kDuel);
    ASSERT_TRUE(
        StepUntil([] { return World().IsReadyForPlay() && Rig().CameraType() == ECameraType::MoveAlongSegment; }));
    auto& move = GetComponent<MoveData>(Player().Pawn());
    // Both flags must go, the mob's own and the server's, for the run to count as over within this
    // frame.
    move.SetIsMoving(false);
    move.SetIsServerMoving(false);
    Pawn().States.SetIsInCover(false);
    // The sight is taken before the update, as that update replaces the following camera by the
    // one at the eyes.
    const Ray sight{Player().CameraPosition(), Player().Forward()};
    // The following camera looks past the pawn, so the ray starts 2 m beyond him: with the camera
    // 4 m behind, it starts 6 m along the sight and cannot strike his back.
    const auto hit = Physics::Raycast({sight.At(Distance(sight.Origin, Pawn().Position) + 2), sight.Direction}, 1000);
    ASSERT_TRUE(hit);
    Player().PresentationUpdate();
    ASSERT_EQ(Rig().CameraType(), ECameraType::Fpc);
    // The angle is measured from the pawn's eye height and not from the old camera, since the
    // crosshair now belongs to the eyes; the same direction from another place would show another
    // point.
    EXPECT_LT(Angle(Pawn().HeadForward(), hit->Point - (Pawn().Position + kUp * CameraController::kEyeHeight)), 1)
        << "what lay ahead of the run is under the crosshair";
}

TEST_F(Playing, TheWayIntoCoverEasesAtAHighFrameRateAndEndsOnThePose) {
    SetCover(false);
    // The cooldown runs separately on the client and on the server, and the press is given when
    // both have run out, so that neither side has a reason to hold it back.
    ASSERT_TRUE(
        StepUntil([] { return Pawn().CoverCooldownTimer <= 0 && OnServer(Pawn()).CoverCooldownTimer <= 0; }, 5));
    Order([](InputData& input) { input.SetToggleCover(true); });
    // The short frame is set after the order. At 240 frames a second the five steps below cover
    // about 0.02 s, and the camera moves so little in each that a test of arrival by the length of
    // a step would end the transition at once.
    FrameSeconds = 1.0 / 240;
    ASSERT_TRUE(StepUntil([] { return Rig().CameraType() == ECameraType::Cover; }, 2));
    const Vec3 pose = Player().GetCurrentShootPoint()->TpcPosition();
    Step(5);
    EXPECT_TRUE(Rig().IsInTransition()) << "a step of under a centimetre is no arrival";
    EXPECT_GT(Distance(Player().CameraPosition(), pose), 0.5f);
    ASSERT_TRUE(StepUntil([] { return !Rig().IsInTransition(); }, 3));
    // Arrival is allowed to be a centimetre short, plus a little for rounding.
    EXPECT_LT(Distance(Player().CameraPosition(), pose), 0.011f);
}

/// Passes every call on, and keeps the inputs that it passes.
class KeptInputs final : public battle::IBattleApi {
public:
    // The wrapper shares ownership of the real interface, which therefore lives for as long as the
    // wrapper may be called.
    explicit KeptInputs(std::shared_ptr<battle::IBattleApi> api) : _api(std::move(api)) {}

    void StartPlay(const std::optional<std::string>& publicId, uint32_t matchSession, Guid joinKey,
                   bool testPlayer) override {
        _api->StartPlay(publicId, matchSession, joinKey, testPlayer);
    }
    void RequestBattleExit(PlayerId player) override { _api->RequestBattleExit(player); }
    void SendInput(const NetInputData& input) override {
        // The input is copied before it is passed on, so the list holds what was handed over,
        // whatever the receiver does with it.
        Sent.push_back(input);
        _api->SendInput(input);
    }
    void ForceRespawn(PlayerId player) override { _api->ForceRespawn(player); }
    void ReadyRespawn(PlayerId player) override { _api->ReadyRespawn(player); }
    void BuyMedKit(PlayerId player) override { _api->BuyMedKit(player); }
    void BuyAmmo(PlayerId player) override { _api->BuyAmmo(player); }
    void BuyDrones(PlayerId player) override { _api->BuyDrones(player); }
    void ResultsReceived() override { _api->ResultsReceived(); }
    void RunCheat(PlayerId player, const std::optional<std::string>& name, int val1, int val2) override {
        _api->RunCheat(player, name, val1, val2);
    }

    // In the order of sending; nothing clears it, so the last element is the newest input.
    std::vector<NetInputData> Sent;

private:
    std::shared_ptr<battle::IBattleApi> _api;
};

TEST_F(Playing, APressThatFiresNothingHereSendsTheServerNoShot) {
    SetCover(true);
    // The real interface is held here, both to be wrapped and to be put back.
    const std::shared_ptr<battle::IBattleApi> api = battle::Game::BattleApi();
    const auto kept = std::make_shared<KeptInputs>(api);
    battle::Game::SetBattleApi(kept);
    Order([](InputData& input) {  // in cover the trigger only raises the rifle
        input.SetUseState(true);
        // The order carries a direction that is not zero, so that the zero found below shows the
        // shot was taken out before sending.
        input.FireDirection = kForward;
    });
    // It is put back before the first assertion, because a failed one leaves the test, and the
    // wrapper would then stay in place for the tests that follow.
    battle::Game::SetBattleApi(api);
    ASSERT_FALSE(kept->Sent.empty());
    EXPECT_FALSE(kept->Sent.back().UseState());
    EXPECT_EQ(kept->Sent.back().FireDirection, Vec3());
}

TEST_F(Playing, TheLookPanelIsTheControllersAndGoesWithTheHud) {
    // The panel is looked up under the player's controller. It is no child of the HUD's object, so
    // its visibility has to be made to follow the HUD's, which the loop below checks in both
    // directions.
    const Object& panel = *Player().Owner().Find("LookPanel");
    auto& hud = Player().PlayerUI()->Hud();
    EXPECT_EQ(hud.FarHudDragPanelRedirector().DragReceiver(), panel.Get<hud::HudDragPanel>());
    EXPECT_FALSE(panel.ActiveInHierarchy()) << "this run keeps the HUD switched off";
    hud.SetEnabled(true);
    for (const bool shown : {true, false, true}) {
        hud.Owner().SetActive(shown);
        EXPECT_EQ(panel.ActiveInHierarchy(), shown);
    }
    // Leaves the HUD as the test found it.
    hud.SetEnabled(false);
}

TEST_F(Playing, TheHudIsDrawnForThePlayersCamera) {
    EXPECT_EQ(Player().PlayerUI()->Owner().Require<Canvas>().WorldCamera(), &Player().MainCamera());
}

TEST_F(Playing, ATurnIsSeenInItsOwnFrameAndStopsAtThePointsLimit) {
    SetCover(false);
    const Vec3 before = Player().Forward();
    Order([](InputData& input) { input.Look = {8, 0}; });
    // A look of 8 comes out as a turn of 6 degrees, and it must be there in the frame of the order
    // itself. Both directions are flattened so that pitch plays no part.
    EXPECT_NEAR(SignedAngle(Flat(before), Flat(Player().Forward()), kUp), 6, 0.01f);

    const ShootPoint& point = *Player().GetCurrentShootPoint();
    // Ten orders of this size go far beyond any limit of the point, so what remains is the limit
    // itself. Left and up are negative here: the body stops at minus the left limit and the head
    // at minus the top one.
    Order([](InputData& input) { input.Look = {-40, 40}; }, 10);
    EXPECT_NEAR(DeltaAngle(point.YRotation(), Pawn().BodyAngle), -point.MaxLeftAngle(), 0.01f);
    EXPECT_FLOAT_EQ(Pawn().HeadAngle, -point.MaxTopAngle());
    // The server receives the angles a few frames later and must have stopped at the same limit.
    Step(3);
    EXPECT_NEAR(DeltaAngle(OnServer(Pawn()).BodyAngle, Pawn().BodyAngle), 0, 0.01f);

    // A copy is turned and the pawn's own data stays as it was, which gives the values to compare
    // with. The point's id is cleared on the real component, since the controller reads it from
    // there.
    MobData looked = Pawn();
    GetComponent<MoveData>(Player().Pawn()).ShootPointId = ShootPointId::Undefined;
    Player().Look(looked, {8, 8});
    EXPECT_EQ(looked.BodyAngle, Pawn().BodyAngle) << "on no post there are no limits to turn within";
    EXPECT_EQ(looked.HeadAngle, Pawn().HeadAngle);
}

TEST_F(Playing, TheRifleInTheHandsLagsBehindATurnAndCatchesUp) {
    SetCover(false);
    const MobView& hands = *Player().PawnView();
    ASSERT_TRUE(hands.IsHands());
    // The weapon's rotation as seen from the head. A turn that both make together cancels out:
    // with head and weapon each at 30 degrees the result is no rotation, so what shows is the lag
    // alone.
    const auto held = [&] { return Inverse(hands.Head()->Rotation()) * hands.Weapon().Rotation(); };
    // The weapon has to settle first, or the pose taken as rest would itself be in motion.
    Step(30);
    const Quat rest = held();
    Order([](InputData& input) { input.Look = {8, 0}; });
    EXPECT_GT(Angle(held(), rest), 2);
    Step(60);
    EXPECT_LT(Angle(held(), rest), 1);  // the idle clip breathes
}

// The multiplier is the clip's length over the reload time in seconds. A clip of 3 s in 2000 ms
// plays at 1.5, and a time of 0 is taken as one second and gives 3, where dividing by it would
// give infinity.
TEST_F(Playing, AReloadClipFitsTheReloadTimeAndATimeOfNothingCountsAsASecond) {
    MobView& enemy = *Enemies().at(0);
    const float clip = enemy.Gun()->AnimReloadTime();
    for (const auto [milliseconds, speed] : {std::pair{2000, clip / 2}, std::pair{0, clip}}) {
        SCOPED_TRACE(milliseconds);
        // A copy is changed and handed to the view directly; the enemy's component and the
        // player's stats keep their values.
        MobData mob = GetComponent<MobData>(enemy.Entity());
        StatsAccum stats = EntitiesWorld::TryGetPlayerData(mob.Id())->Stats;
        stats.BaseStats.ReloadTime = static_cast<uint16_t>(milliseconds);
        mob.Stats.UpdateStats(stats);
        // Makes sure that the time passed through the stats unchanged, without which the expected
        // speed would mean nothing.
        ASSERT_EQ(mob.Stats.ReloadTime(), milliseconds);
        mob.States.SetUseState(Mob::EUseState::Reload);
        mob.States.SetIsAim(milliseconds == 0);  // so that each case is a change of state, which the view pushes
        enemy.PresentationUpdate(enemy.Entity(), mob);
        EXPECT_FLOAT_EQ(enemy.Animator().GetFloat(MobView::_animReloadMultiplier), speed);
    }
}

TEST_F(Playing, BothKindsOfScopeMagnify) {
    Aim();
    const float least = Pawn().Stats.ZoomMin, most = Pawn().Stats.ZoomMax();
    // The search includes inactive objects, as the lens camera is off until the setting changes.
    const Camera& lens = *Scope().Owner().GetInChildren<Camera>(true);
    ASSERT_TRUE(Scope().IsScopeEnabled());
    // Magnifying is done by narrowing the field of view: 60 degrees over a least power of 4 would
    // be 15.
    EXPECT_NEAR(Player().MainCamera().FieldOfView, 60 / least, 0.1f);
    EXPECT_FALSE(lens.Enabled());

    auto& readouts = *Scenes::Find<ScopeUI>();
    // The readout's zoom is a share of the rifle's range, so 1 asks for its greatest power, as the
    // text below confirms.
    readouts.SetOpticalZoom(1);
    core::Game::Settings()->RealisticScopes.Set(true);
    Order({}, 30);
    EXPECT_EQ(readouts.OpticalZoomText(), Format("x{0:N1}", most));
    // With the realistic scope the main camera stops at half its field of view, and the full power
    // is seen just in the lens, which has a camera of its own.
    EXPECT_NEAR(Player().MainCamera().FieldOfView, 30, 0.1f);
    EXPECT_TRUE(lens.Enabled());
    EXPECT_FLOAT_EQ(lens.FieldOfView, 60 / most);
    EXPECT_LT(Angle(lens.Owner().Forward(), Player().Forward()), 0.05f);

    // With least and most equal there is no range of which to take a share, and the readout has to
    // give 0.
    Pawn().Stats.ZoomMin = most;
    EXPECT_EQ(readouts.OpticalZoom(), 0) << "a scope of fixed power";

    // Going into cover takes the scope's readouts away, so the reference `readouts` must not be
    // used from here on.
    SetCover(true);
    Step(30);
    EXPECT_FALSE(lens.IsActiveAndEnabled());
    EXPECT_FALSE(Scenes::Find<ScopeUI>());
    EXPECT_NEAR(Player().MainCamera().FieldOfView, 60, 0.1f);
    SetCover(false);
    EXPECT_FALSE(Scope().IsScopeEnabled());
}

// A step of the zoom is a share of the rifle's range; one that would fall under its least power, or one from no power
// at all, starts over there, and a step down from no power keeps what there is.
TEST_F(Playing, TheZoomStepsAShareOfTheRangeAndStartsOverAtItsLeast) {
    struct Case {
        float least, most, zoom, step, expected;
    };
    // The share is of most minus least: 4 + 0.5 * 8 gives 8, 8 - 5 * 8 falls below and gives 4,
    // and 10 + 8 is held at 12. A power below 1 counts as none. With a least of 0.5, a fall from
    // 1.5 therefore ends at 1, a step down from 0.8 changes nothing, and a step up from 0.8 starts
    // at 0.5.
    constexpr std::array kCases{
        Case{4, 12, 0, 0, 4},
        Case{4, 12, 4, 0.5f, 8},
        Case{4, 12, 8, -5, 4},
        Case{4, 12, 10, 1, 12},
        Case{0.5f, 2, 0.8f, -0.1f, 0.8f},
        Case{0.5f, 2, 1.5f, -1.2f, 1},
        Case{0.5f, 2, 0.8f, 0.1f, 0.5f},
    };
    Aim();
    for (const Case& row : kCases) {
        MobData& mob = Pawn();
        StatsAccum stats = EntitiesWorld::TryGetPlayerData(mob.Id())->Stats;
        stats.BaseStats.MaxZoom = row.most;
        mob.Stats.UpdateStats(stats);
        // The least and the present zoom are written after the stats are worked out, so the row's
        // values stand whatever that update sets.
        mob.Stats.ZoomMin = row.least;
        mob.Zoom = row.zoom;
        Order([&](InputData& input) { input.ZoomDelta = row.step; });
        EXPECT_FLOAT_EQ(Pawn().Zoom, row.expected)
            << row.least << ".." << row.most << " from " << row.zoom << " by " << row.step;
    }
}

TEST_F(Playing, AShotIsSeenAndHeardAndItsViewsAreUsedAgain) {
    std::vector<std::string> heard;
    // The handler writes to `heard` by reference. `ear` is declared after it and so is destroyed
    // first, which keeps the list alive for as long as the connection's owner.
    Trackable ear;
    Voice::Started().Connect(&ear,
                             [&](const std::shared_ptr<const Voice>& voice) { heard.push_back(voice->Clip->Name); });
    SetCover(false);
    LookAt(Flat(Enemies().at(0)->Position()) * 0.2f);  // the ground between the lines
    StepSeconds(13);
    // Inactive views are counted too: those waiting for use are the ones that the shots below
    // should take.
    const size_t tracers = Scenes::FindAll<BulletView>(true).size();

    const Object& look = *Player().PawnView()->Head();
    EXPECT_GT(look.Position().y - Player().PawnView()->Position().y, 1) << "the look stands at the eyes";
    const Vec3 eyes = look.LocalPosition();
    // The angle between where the look points and where the pawn's own angles aim. The kick is
    // laid on the look alone, so at rest this is close to zero.
    const auto kick = [&] { return Angle(look.Rotation(), Pawn().Rotation() * Pawn().HeadRotation()); };
    for (int shot = 0; shot < 2; ++shot) {
        Fire();
        EXPECT_TRUE(Player().PawnView()->Owner().FindDeep("MuzzleFlash")->Require<ParticleSystem>().IsPlaying());
        EXPECT_LT(Distance(look.LocalPosition(), eyes), 0.3f) << "the kick moves the look from the eyes";
        EXPECT_TRUE(StepUntil([&] { return kick() > 1; }, 0.2f)) << "the kick turns the look, and is seen";
        // One tracer is in view for each shot, and two seconds later its mark has been added to
        // those before: one after the first shot, two after the second.
        EXPECT_EQ(Scenes::FindAll<BulletView>().size(), 1u);
        StepSeconds(2);
        EXPECT_EQ(std::ssize(Scenes::FindAll<ShootMark>()), shot + 1);
    }
    EXPECT_LT(Distance(look.LocalPosition(), eyes), 0.001f);
    EXPECT_LT(kick(), 0.5f);
    // The two shots may add no view beyond the first ever needed: from none before there is one
    // now, and from three there are still three.
    EXPECT_EQ(Scenes::FindAll<BulletView>(true).size(), std::max<size_t>(tracers, 1));
    for (const char* sound : {"shot_light", "bolt_lock", "casing"})
        EXPECT_THAT(heard, testing::Contains(testing::HasSubstr(sound)));

    // The surface that carries the marks is switched off before their time is up. They must return
    // to the cache all the same, although objects under an inactive parent are no longer updated.
    Scenes::Find<ShootMark>()->Owner().Parent()->SetActive(false);
    StepSeconds(12);
    EXPECT_THAT(Scenes::FindAll<BulletView>(), testing::IsEmpty());
    // The search includes inactive objects, since a mark under the switched-off parent would not
    // be found otherwise.
    for (const ShootMark* mark : Scenes::FindAll<ShootMark>(true)) EXPECT_TRUE(mark->IsCached());
}

TEST_F(Playing, AShotThroughABoardMarksTheBoard) {
    SetCover(false);
    const Vec3 ground = Flat(Enemies().at(0)->Position()) * 0.2f;
    LookAt(ground);
    // The wait lets the aim settle and marks from before run out, as the total at the end counts
    // every mark in the scene.
    StepSeconds(13);
    const Vec3 eye = Player().CameraPosition();
    Object& board = Object::Create("Board");
    // Halfway along the line of fire and turned to face it, so the thin side of 0.14 m lies along
    // the shot and the bullet passes through the middle.
    board.SetPositionAndRotation(eye + (ground - eye) * 0.5f, LookRotation(ground - eye));
    board.Add<BoxCollider>().SetSize({1.3f, 1.3f, 0.14f});
    board.Add<SurfaceMaterialType>().Density = MaterialDensity::Penetrable;
    // Gives the new collider some physics steps before it is fired at.
    StepSeconds(1);

    Fire();
    StepSeconds(2);
    const auto marks = Scenes::FindAll<ShootMark>();
    // A hole belongs to the board when it hangs on it and lies near its centre; half a side is
    // 0.65 m, so 0.7 leaves little to spare.
    const auto onBoard = std::ranges::count_if(marks, [&](const ShootMark* mark) {
        return mark->Owner().Parent() == &board && Distance(mark->Owner().Position(), board.Position()) < 0.7f;
    });
    EXPECT_EQ(onBoard, 2) << "a hole where the round went in, and one where it came out";
    EXPECT_EQ(marks.size(), 3u) << "and one where it struck the ground";
}

TEST_F(Playing, TheReticleOnAHeadIsAHeadShotInEveryPose) {
    using enum EShootPointType;
    // The covers would be in the way.
    for (Collider* collider : Scenes::FindAll<Collider>()) collider->SetEnabled(false);
    // A reference into the server's player data, so the count of head shots read through it moves
    // on with each hit.
    const auto& shooter = *EntitiesWorld::TryGetPlayerData(OnServer(Pawn()).Id());
    Aim();
    const MobView& enemy = *Enemies().at(0);
    MobData& target = OnServer(GetComponent<MobData>(enemy.Entity()));
    MakeTough(enemy);

    for (const EShootPointType pose : {Stand, CoverLeft, CoverRight, CoverLow}) {
        // The answer is not used here; that the mob stands at a point of the wanted kind is
        // asserted further down.
        Post(enemy, pose);
        StepSeconds(4);
        // With the bots switched off nobody else sets these flags, so the pose is dictated on the
        // server and given time to reach the view and finish its animation.
        target.States.SetIsAim(false);
        target.States.SetIsSeekingCover(pose != Stand);
        target.States.SetIsInCover(pose != Stand);
        StepSeconds(1.5);
        ASSERT_EQ(GetComponent<MobData>(enemy.Entity()).States.IsInCover(), pose != Stand);
        ASSERT_TRUE(pose == Stand || PlayerController::GetCurrentShootPoint(enemy.Entity())->Type() == pose);

        const int headShots = shooter.TotalHeadShots;
        LookAt(SkullOf(enemy));
        // The scope's measured distance must agree within a metre, which shows that the line of
        // sight ends at the head and not on something before or behind it.
        EXPECT_NEAR(Scenes::Find<ScopeUI>()->TraceDistance(), Distance(Player().CameraPosition(), SkullOf(enemy)), 1);
        Fire();
        Order({}, 30);
        // Exactly one more is wanted, so a hit on the body fails just as a miss does.
        EXPECT_EQ(shooter.TotalHeadShots, headShots + 1) << "pose " << static_cast<int>(pose);
    }
}

/// A match across the far lines, where bullets drop and drift, with the map's covers in place.
class FarShot : public Playing {
public:
    static constexpr EntityType kFarLines{0xC010};
    static constexpr float kFlightStep = 0.05f;  // s, as the server flies a bullet
    static constexpr Vec3 kGravity{0, -9.8f, 0};

    void SetUp() override { EnterStill(kFarLines); }

    /// Where a bullet fired along `direction` crosses the plane through `target` that faces the shooter: the
    /// rifle's table of drop and drift, as a marksman keeps it.
    static Vec3 Impact(Vec3 origin, Vec3 direction, Vec3 target) {
        const ShootTypeInfo& rifle = Pawn().GetItemInHand.Type().RequiredInfo<ShootTypeInfo>();
        const Vec3 wind = World().LocalGame().CurrentWind();
        // The target must lie away from the origin, or there is no direction to measure along.
        const Vec3 across = Normalized(target - origin);
        Vec3 position = origin, velocity = direction * static_cast<float>(Pawn().Stats.BulletSpeed());
        for (int step = 0; step < 200; ++step) {
            // Speed changes first and position follows from the new speed. Gravity takes 9.8 *
            // 0.05 = 0.49 m/s in each step, and wind acts as an acceleration beside it. Drag grows
            // with the square of the speed and its factor is per step, without the step's time: at
            // 800 m/s and a factor of 0.0001 it takes 64 m/s.
            velocity += (kGravity + wind) * kFlightStep - velocity * Length(velocity) * rifle.K_WindSail;
            const Vec3 next = position + velocity * kFlightStep;
            // Distances still to go to the plane, before and after the step. If they are 30 and
            // -10, the crossing lies at 30 / 40, three quarters of the way along the step; as the
            // first is positive and the second is not, the divisor cannot be zero.
            const float before = Dot(target - position, across), after = Dot(target - next, across);
            if (after <= 0) return position + (next - position) * (before / (before - after));
            position = next;
        }
        // Reached by a bullet that has not crossed the plane in 200 steps, which is 10 s of
        // flight.
        return position;
    }

    /// Holds off the target by the drop and the drift at its range.
    static Vec3 HoldFor(Vec3 target) {
        // Each round fires at the present aim and adds the miss to it. If the first try lands 2 m
        // low the aim goes up by 2 m, and the next round corrects the small remainder that the
        // changed path leaves.
        const Vec3 origin = Pawn().GetFireOrigin();
        Vec3 aim = target;
        for (int correction = 0; correction < 4; ++correction)
            aim += target - Impact(origin, Normalized(aim - origin), target);
        return aim;
    }
};

TEST_F(FarShot, TheReticleHeldForDropAndWindOnAVisibleHeadIsAHeadShotStandingAndInEveryCover) {
    using enum EShootPointType;
    // The values index the names below, so the two must keep the same order.
    enum EStance { Standing, Aiming, Hidden };
    constexpr std::array kStances{"Standing", "Aiming", "Hidden"};
    // Without drop, or with hardly any wind, a shot straight at the head would hit as well and the
    // test would show nothing about holding off.
    ASSERT_TRUE(World().LocalGame().MatchId().RequiredInfo<MatchInfo>().EnableBallistic());
    ASSERT_GE(Length(World().LocalGame().CurrentWind()), 1);
    const auto& shooter = *EntitiesWorld::TryGetPlayerData(OnServer(Pawn()).Id());
    Aim();

    // Holds each combination that could be fired at. It guards against a run in which all heads
    // were hidden and no shot was tried.
    std::set<std::string> shots;
    for (MobView* enemy : Enemies()) {
        MakeTough(*enemy);
        for (const EShootPointType cover : {CoverLow, CoverLeft, CoverRight}) {
            // Not every group has each kind of cover; the next enemy may supply what this one
            // lacks.
            if (!Post(*enemy, cover)) continue;
            StepSeconds(4);
            MobData& target = OnServer(GetComponent<MobData>(enemy->Entity()));
            for (const EStance stance : {Standing, Aiming, Hidden}) {
                target.States.SetIsSeekingCover(stance == Hidden);
                target.States.SetIsInCover(stance == Hidden);
                target.States.SetIsAim(stance == Aiming);
                StepSeconds(1.5);
                const Vec3 head = SkullOf(*enemy);
                // A head behind an obstacle cannot be hit, so the case is passed over and not
                // counted as tried.
                if (Physics::Linecast(Player().CameraPosition(), head, BattleLayers::kObstaclesMask)) continue;
                const std::string shot = kStances[stance] + (" at " + EnumName(cover));
                shots.insert(shot);
                // A reload lowers the scope.
                ASSERT_TRUE(StepUntil([] { return Pawn().GetItemInHand.ValueByteLo() > 0; }, 10));
                // A reload that took the scope down has to be followed by aiming anew before the
                // hold is worked out, as that starts from the pawn's present fire origin.
                if (!Pawn().States.IsAim()) Aim();

                const int headShots = shooter.TotalHeadShots;
                LookAt(HoldFor(head));
                Fire();
                Order({}, 30);
                EXPECT_EQ(shooter.TotalHeadShots, headShots + 1)
                    << shot << ", " << Distance(Player().CameraPosition(), head) << " m away";
            }
        }
        // Looked at after an enemy has been through all his covers, which saves the time of
        // visiting the others.
        if (shots.size() >= 6) break;
    }
    // Behind low cover the head is hidden as well.
    EXPECT_THAT(shots,
                testing::IsSupersetOf({"Standing at CoverLow", "Aiming at CoverLow", "Standing at CoverLeft",
                                       "Aiming at CoverLeft", "Standing at CoverRight", "Aiming at CoverRight"}));
}

TEST_F(Playing, TheFallenLieWhereTheyStoodAndThenGo) {
    // The heads are noted while the mobs still stand. Handles and not pointers are kept, because
    // the views are to be destroyed during the test and a handle then turns false.
    std::vector<std::pair<Handle<MobView>, Vec3>> fallen;
    for (MobView* enemy : Enemies()) {
        fallen.emplace_back(enemy, SkullOf(*enemy));
        Kill(*enemy, *Player().PawnView());
    }
    StepSeconds(4);
    for (const auto& [body, head] : fallen) {
        // A bone that is no longer kinematic is moved by physics and not by the animation.
        EXPECT_FALSE(body->HeadBone()->Require<Rigidbody>().IsKinematic());
        EXPECT_LT(SkullOf(*body).y, head.y - 0.2f);
        EXPECT_LT(Distance(Flat(SkullOf(*body)), Flat(head)), 3);
    }
    // Eleven seconds after the last death the views themselves are gone.
    StepSeconds(7);
    for (const auto& [body, head] : fallen) EXPECT_FALSE(body);
}

/// Mobs killed at every kind of post that the map has, shot from round about, come to rest with hips and shoulders as a
/// body can bend: no thigh far behind the trunk or out to the side, no arm wrenched far back.
class Fallen : public Playing, public testing::WithParamInterface<std::tuple<EntityType, EShootPointType, int>> {
public:
    void SetUp() override { EnterStill(std::get<0>(GetParam())); }

    struct Limb {
        const char* Bone;
        const char* From;  // the body it hangs from
        float Back;        // degrees behind that body, at most
        float Side;        // out to the side or in
    };
    static constexpr Limb kLimbs[] = {{"LeftUpperLeg", "Hips", 35, 60},
                                      {"RightUpperLeg", "Hips", 35, 60},
                                      {"LeftUpperArm", "Chest", 65, 90},
                                      {"RightUpperArm", "Chest", 65, 90}};

    /// Degrees behind the body it hangs from, and to the side of it, of the limb. The figure's bones stand as its
    /// whole does, and its limbs hang down them.
    static std::pair<float, float> AnglesOf(Object& figure, const Limb& limb) {
        const Object& from = *figure.FindDeep(limb.From);
        // Downward in the bone's own axes is the direction in which the limb runs.
        const Vec3 along = figure.FindDeep(limb.Bone)->TransformDirection(-kUp);
        // The sine of each angle is the limb's share along the body's backward or right axis: a
        // limb hanging straight down gives 0 and 0, and one with a share of 0.5 backward gives 30
        // degrees. Rounding can push a share just past 1, where the arcsine is not a number, hence
        // the clamp.
        return {std::asin(std::clamp(-Dot(along, from.Forward()), -1.f, 1.f)) / kDegToRad,
                std::asin(std::clamp(Dot(along, from.TransformDirection(kRight)), -1.f, 1.f)) / kDegToRad};
    }
};

TEST_P(Fallen, HipsAndShouldersComeToRestAsABodyBends) {
    const auto [match, kind, seed] = GetParam();
    std::vector<Handle<MobView>> figures;
    for (MobView* enemy : Enemies())
        if (Post(*enemy, kind)) figures.emplace_back(enemy);
    ASSERT_FALSE(figures.empty()) << "the map has no post of that kind";
    StepSeconds(4);
    for (const Handle<MobView>& figure : figures) {
        MobData& mob = OnServer(GetComponent<MobData>(figure->Entity()));
        mob.States.SetIsSeekingCover(ShootPointETypeExtensions::HasCover(kind));
        mob.States.SetIsInCover(ShootPointETypeExtensions::HasCover(kind));
    }
    StepSeconds(1.5);
    // Seeded right before the hits, so that the same parameter gives the same falls.
    Random::Seed(seed);  // which way they fall
    for (const Handle<MobView>& figure : figures) {
        // The hits are all raised before time moves on, so the bodies fall together and share the
        // one wait below; the helper for a single kill would step between them.
        HitComponent hit(OnServer(GetComponent<MobData>(Player().Pawn())).Id(), ServerEntityOf(*figure), 5000);
        hit.BodyParts = EBodyPart::Chest;
        hit.Item = Weapon.AsItem();
        // The push is turned by 60 degrees for each unit of the seed, away from the line between
        // player and figure: 60 for 1 and 120 for 2.
        hit.Dir = AngleAxis(60.f * seed, kUp) * Normalized(figure->Position() - Player().PawnView()->Position());
        EntitiesWorld::Raise(Server(), hit);
    }
    ASSERT_TRUE(
        StepUntil([&] { return std::ranges::all_of(figures, [](auto& f) { return f->Entity().IsNull(); }); }, 1));
    // Long enough to come to rest, and short enough that the bodies have not yet been taken away,
    // which the handle check in the loop confirms.
    StepSeconds(8);

    for (const Handle<MobView>& figure : figures) {
        ASSERT_TRUE(figure);
        for (const Limb& limb : kLimbs) {
            const auto [back, side] = AnglesOf(figure->Owner(), limb);
            // Only bending backward is bounded here, as a limb that points forward gives a
            // negative angle; sideways the bound holds in both directions.
            EXPECT_LT(back, limb.Back) << limb.Bone;
            EXPECT_LT(std::abs(side), limb.Side) << limb.Bone;
        }
    }
}

// One match, three kinds of cover and two seeds make six runs.
INSTANTIATE_TEST_SUITE_P(Posts, Fallen,
                         testing::Combine(testing::Values(BattleScene::kTeamMatch),
                                          testing::Values(EShootPointType::CoverLeft, EShootPointType::CoverRight,
                                                          EShootPointType::CoverLow),
                                          testing::Values(1, 2)));

TEST_F(Playing, DeathShowsTheKillerWhereverHeGoesAndTheNextLifeLeavesNoOldHands) {
    SetCover(false);
    const Handle<MobView> hands = Player().PawnView();
    MobView& killer = *Enemies().at(0);
    // The default variant is asked for because the player's current view is the hands, while the
    // hit needs the body's view.
    Kill(*MobView::FindMobView(Player().Pawn(), ViewVariant::Default), killer);
    EXPECT_EQ(Rig().CameraType(), ECameraType::Death);
    EXPECT_FALSE(MobView::FindMobView(Entity::Null, ViewVariant::Default)) << "no dying view answers for the gone";
    ASSERT_TRUE(StepUntil([&] { return Distance(Player().CameraPosition(), killer.Position()) < 3; }, 4));
    EXPECT_FALSE(hands);

    // He runs to another post, and falls there.
    const Vec3 post = killer.Position();
    // The camera has already reached the killer once, so his walk to another group shows whether
    // it follows him or merely went to the place.
    Relocate(killer, 6);
    ASSERT_TRUE(StepUntil([&] { return Distance(killer.Position(), post) > 6; }, 20));
    StepSeconds(1);
    EXPECT_LT(Distance(Player().CameraPosition(), killer.Position()), 3);
    // Looked up while he lives: after his death his view can no longer be found by entity. The
    // handle is what still leads to it.
    const Handle<MobView> fallen = MobView::FindMobView(killer.Entity(), ViewVariant::Default);
    const Vec3 fell = fallen->Position();
    Kill(*fallen, *Enemies().at(1));
    StepSeconds(1);
    // Taken a second after the fall, when the camera has settled; over the next two seconds it may
    // drift by no more than 5 cm.
    const Vec3 seen = Player().CameraPosition();
    StepSeconds(2);
    EXPECT_LT(Distance(seen, fell), 3);
    EXPECT_LT(Distance(Player().CameraPosition(), seen), 0.05f) << "it stays where he fell";

    battle::Game::BattleApi()->ReadyRespawn(World().LocalPlayerId());
    // The new life has begun when there is a view of the pawn again and the death camera has been
    // left.
    ASSERT_TRUE(StepUntil([] { return Player().PawnView() && Rig().CameraType() != ECameraType::Death; }, 30));
}

// A body's view has no mob any more: it keeps no mark, and answers to no lookup, not even one for the null entity.
TEST_F(Playing, TheDeadlyShotMarksALivingEnemyAndNotHisBody) {
    MobView& enemy = *Enemies().at(0);
    const Object& mark = *enemy.Owner().FindDeep("KillerShotMark");
    // The perk is given to both copies of the pawn's data, so client and server agree while the
    // mark is expected.
    for (MobData* mob : {&Pawn(), &OnServer(Pawn())}) mob->Stats.SetActivePerk(BuffKind::Active_DeadlyShot);
    Step(2);
    ASSERT_TRUE(mark.ActiveSelf());
    Kill(enemy, *Player().PawnView());
    Step();
    EXPECT_FALSE(mark.ActiveSelf());
    // Both forms of the lookup are tried, by variant and by kind of search, since each could match
    // a body whose entity is null.
    EXPECT_EQ(MobView::FindMobView(Entity(), ViewVariant::Default), nullptr);
    EXPECT_EQ(MobView::FindMobView(Entity(), MobView::ESearchType::Any), nullptr);
}

TEST_F(Playing, ARunCutsTheHitHighlightShortAndLeavesItLitUntilTheNextRestore) {
    MobView& enemy = *Enemies().at(0);
    const auto& body = enemy.Owner().FindDeep("Body")->Require<Renderer>();
    // The material is fetched anew at each call, because a flash and its end may exchange it.
    const auto glows = [&] { return body.SharedMaterial()->IsKeywordEnabled(shader_property::kGlowKeyword); };
    enemy.HitHappened();
    ASSERT_TRUE(StepUntil(glows, 1));

    MobData running = GetComponent<MobData>(enemy.Entity());
    running.States.SetMobState(Mob::EState::Run);
    // The view alone is told of the run, with a changed copy of the data; the enemy's component
    // still has him standing.
    enemy.OnMobStateChange(running, {});
    StepSeconds(1);  // past the flash's own end, which no longer comes
    EXPECT_TRUE(glows());
    enemy.HitHappened();  // a new flash, whose end restores the materials
    EXPECT_TRUE(StepUntil([&] { return !glows(); }, 2));
}

// Whatever puts a figure's own clothes back while the chameleon hides it leaves it hidden, and unlit.
TEST_F(Playing, TheChameleonHidesAFigureThroughAFlashAndASwitchOffAndOn) {
    MobView& enemy = *Enemies().at(0);
    const auto& body = enemy.Owner().FindDeep("Body")->Require<Renderer>();
    const auto chameleon = Material::Load("materials/chameleon.xml");
    // The comparison is by identity, so it counts on the figure wearing the very material that the
    // load returned.
    const auto isHidden = [&] { return body.SharedMaterial() == chameleon; };
    const auto isLit = [&] { return body.Properties.Has(shader_property::kGlowColor); };
    // The perk is set on the server alone, so callers wait for the figure to change.
    const auto hide = [&](bool hidden) {
        OnServer(GetComponent<MobData>(enemy.Entity()))
            .Stats.SetActivePerk(hidden ? BuffKind::Active_Chameleon : BuffKind::None);
    };
    const BattleInfo& design = core::Game::Info().BattleInfo();
    // The longer flash must be set before the first hit, so that the chameleon arrives while that
    // flash is still lit.
    gamedata::Tweak(design, "HighlightDuration", "1.5");  // a flash that is lit for over a second

    enemy.HitHappened();
    ASSERT_TRUE(StepUntil(isLit, 1));
    hide(true);
    ASSERT_TRUE(StepUntil(isHidden, 2));
    EXPECT_FALSE(isLit()) << "a flash lit before the chameleon came";

    enemy.HitHappened();
    // 1.5 s and half a second more: the end of the flash, which puts materials back, has surely
    // passed.
    StepSeconds(design.HighlightDuration + 0.5);
    EXPECT_TRUE(isHidden()) << "after a flash that began under the chameleon";

    enemy.Owner().SetActive(false);
    Step();
    enemy.Owner().SetActive(true);
    Step(2);
    EXPECT_TRUE(isHidden()) << "after a switch off and on";

    hide(false);
    EXPECT_TRUE(StepUntil([&] { return !isHidden(); }, 2));
}

// A part dropped after a frame in which no time passed, as in a pause, falls from rest: its speed is not one of
// no distance over no time.
TEST_F(Playing, AMagazineDroppedAfterAFrameOfNoTimeFallsFromRest) {
    AnimCurveDropProperties magazine;
    magazine.JointType = ShootEntityView::EJointType::Magazine;
    magazine.InitByWeapon(*Player().PawnView()->Gun());
    ASSERT_TRUE(magazine.JointTransform());
    // The name is noted while the part is still on the weapon; it is how the dropped body is found
    // among all the others.
    const std::string name = magazine.JointTransform()->Name();

    // With the scale at 0 the frame has no length, so a speed worked out from it would be zero
    // over zero. Normal time is back before the drop, as the part falls in a running game.
    Time::SetScale(0);
    Step();
    magazine.MoveUpdate();
    Time::SetScale(1);
    magazine.Drop();
    const auto bodies = Scenes::FindAll<Rigidbody>();
    const auto dropped = std::ranges::find(bodies, name, [](const Rigidbody* body) { return body->Owner().Name(); });
    ASSERT_NE(dropped, bodies.end());
    const Vec3 speed = (*dropped)->Velocity();
    // Neither infinity nor a value that is not a number passes this, and either would spoil the
    // body's motion for good.
    EXPECT_TRUE(std::isfinite(speed.x) && std::isfinite(speed.y) && std::isfinite(speed.z));
}

// A practice target is a painted board: a shot at it leaves a hole in the wood, and no blood.
TEST_F(BattleScene, AShotAtAPracticeTargetHolesTheBoardAndDrawsNoBlood) {
    constexpr EntityType kTargetShoot{0xC102};
    Enter(kTargetShoot);
    SetCover(false);
    ASSERT_TRUE(StepUntil([] { return !Scenes::FindAll<pve::NpcView>().empty(); }, 15));
    pve::NpcView& target = *Scenes::FindAll<pve::NpcView>().front();
    const Object& board = *target.Owner().FindDeep("Board");
    // The target may exist before its board is shown, so each is waited for on its own.
    ASSERT_TRUE(StepUntil([&] { return board.ActiveInHierarchy(); }, 15));
    LookAt(target.Owner().FindDeep("Chest")->TransformPoint({0, 0.8f, 0}));
    StepSeconds(1);

    const auto marksOn = [&](auto&& which) { return std::ranges::count_if(Scenes::FindAll<ShootMark>(), which); };
    Order([](InputData& input) { input.SetUseState(true); });
    ASSERT_TRUE(StepUntil(
        [&] { return marksOn([&](const ShootMark* mark) { return mark->Owner().Parent() == &board; }) > 0; }, 3));
    const auto isBlood = [](const ShootMark* mark) {
        // The material is in the second byte of the id: 0x0305 shifted right by 8 and masked gives
        // 3.
        const int material = mark->InfoId >> 8 & 0xFF;
        return material == int(MaterialType::Human) || material == int(MaterialType::HumanHead);
    };
    // Asked after the mark on the board has appeared, when the hit has been dealt with and blood
    // would have had its chance.
    EXPECT_EQ(marksOn(isBlood), 0);
}

TEST_F(Playing, TheFreeCameraFliesByTheLettersAndTurnsByTheKeypad) {
    struct Case {
        Key key;
        Vec3 move;  // along the camera's own axes
        Vec3 turn;  // pitch, yaw and roll
    };
    const Case cases[] = {
        {Key::W, kForward, {}},
        {Key::S, -kForward, {}},
        {Key::A, -kRight, {}},
        {Key::D, kRight, {}},
        {Key::Q, kUp, {}},
        {Key::E, -kUp, {}},
        {Key::Keypad8, {}, {-1, 0, 0}},
        {Key::Keypad2, {}, {1, 0, 0}},
        {Key::Keypad4, {}, {0, -1, 0}},
        {Key::Keypad6, {}, {0, 1, 0}},
        {Key::Keypad1, {}, {0, 0, 1}},
        {Key::Keypad3, {}, {0, 0, -1}},
    };
    Rig().SetSpectatorMode(true);
    Object& rig = Player().Owner();
    // The steps after the release let the camera glide to a stop, so the whole turn is measured
    // and nothing runs over into the next key. Differences are taken the short way round: from 350
    // to 10 degrees is 20.
    const auto turnOf = [&](Key key) {
        const Vec3 before = EulerAngles(rig.Rotation());
        HoldKey(key);
        Step(20);
        ReleaseKey(key);
        Step(60);
        const Vec3 after = EulerAngles(rig.Rotation());
        return Vec3(DeltaAngle(before.x, after.x), DeltaAngle(before.y, after.y), DeltaAngle(before.z, after.z));
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(KeyName(test.key));
        const Vec3 position = rig.Position();
        const Quat facing = rig.Rotation();
        const Vec3 turn = turnOf(test.key);
        // The path is brought into the axes that the camera had before the key, so the table holds
        // for whatever heading the earlier keys have left.
        const Vec3 moved = Inverse(facing) * (rig.Position() - position);
        if (test.move != Vec3()) {
            EXPECT_GT(Dot(moved, test.move), 0.1f);
            // What is left after taking out the wanted direction is sideways drift, and there
            // should be next to none.
            EXPECT_LT(Length(moved - test.move * Dot(moved, test.move)), 0.01f);
        } else {
            EXPECT_LT(Length(moved), 0.01f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (test.turn[axis] == 0) EXPECT_NEAR(turn[axis], 0, 0.01f) << axis;
            // The product is positive when the turn has the expected sign: -3 degrees against an
            // expected -1 gives 3.
            if (test.turn[axis] != 0) EXPECT_GT(turn[axis] * test.turn[axis], 0.5f) << axis;
        }
    }

    // The keypad's plus and minus set how fast it turns.
    const float slow = turnOf(Key::Keypad6).y;
    HoldKey(Key::KeypadPlus);
    Step(30);
    ReleaseKey(Key::KeypadPlus);
    EXPECT_GT(turnOf(Key::Keypad6).y, slow * 2);
    // Held for as many steps as the plus, and so expected to bring back the first speed.
    HoldKey(Key::KeypadMinus);
    Step(30);
    ReleaseKey(Key::KeypadMinus);
    EXPECT_NEAR(turnOf(Key::Keypad6).y, slow, 0.01f);

    // It flies on the real clock, also while the game is slowed down.
    Time::SetScale(0.1f);
    EXPECT_NEAR(turnOf(Key::Keypad6).y, slow, 0.01f);
    Time::SetScale(1);

    Object& hud = Player().PlayerUI()->Owner();
    EXPECT_FALSE(hud.ActiveSelf());
    // The mode is already on. Were the second call to note the HUD's state again, it would note it
    // as hidden, and switching off would leave it hidden.
    Rig().SetSpectatorMode(true);
    Rig().SetSpectatorMode(false);
    EXPECT_TRUE(hud.ActiveSelf()) << "a second switch on changes nothing";
}

}  // namespace
}  // namespace scene
