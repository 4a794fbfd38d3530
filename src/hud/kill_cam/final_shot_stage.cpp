/*
 * Sets up and fires the replayed shot. For a player's kill the order is to select the points,
 * clear the stage, spawn both characters, aim, and take the killer; the shot and the staged death
 * follow from what was taken. The helpers look characters up by player and throw when one is
 * missing, so the caller has to let a spawn take effect before asking for its character. The
 * mission's data is read from the server's world, while characters, bullet and death go into the
 * client's.
 */
#include "hud/kill_cam/final_shot_stage.h"

#include "battle/hit_boxes/mob_actor.h"
#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/point_occupancy.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/entities_world.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/scene/scene.h"
#include "hud/screen/local_battle.h"
#include "modes/session/mode_components.h"
#include "scene/camera/camera_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/weapons/weapon_view.h"

namespace hud {
namespace {

constexpr uint16_t kMissionSession = 1;
constexpr int kVictimPointTries = 20;
constexpr float kShortestFinalShot = 30;  // metres
constexpr float kSightRadius = 0.1f;
constexpr int kSightLayers = 1 << 0 | 1 << 14;
constexpr float kFinalShotLerpDist = 10;

// The two special values name no place on the map, so a point has to pass this test before its
// position is asked for.
bool IsRealPoint(ShootPointId point) {
    return point != ShootPointId::SpawnPoint && point != ShootPointId::Undefined;
}

Vec3 PositionOf(ShootPointId point) {
    return Map::Current().GetShootPoint(point)->ShootPosition();
}

}  // namespace

const PveSimpleGameModeData* LocalMission() {
    // The session is tested before its entity is fetched. Callers have to expect null, both
    // without a session and with one of another mode.
    if (!EntitiesWorld::SessionExists(kMissionSession)) return nullptr;
    const SafeEntityManager server = LocalWorld().ServerEntityManager();
    const Entity session = EntitiesWorld::GetGameSessionEntity(kMissionSession);
    return server.HasComponent<PveSimpleGameModeData>(session)
               ? &server.GetComponentData<PveSimpleGameModeData>(session)
               : nullptr;
}

std::pair<ShootPointId, ShootPointId> SelectPoints(const PlayerData& killer, const PlayerData& victim) {
    constexpr std::pair kNone{ShootPointId::Undefined, ShootPointId::Undefined};
    const ShootPointId k = killer.LastShootPoint, v = victim.LastShootPoint;
    // A killer who never stood at a shoot point has no place to shoot from; the map has no position for it.
    if (!IsRealPoint(k)) return kNone;
    const Vec3 from = PositionOf(k);
    // The victim's own last point is tried first, so that he falls where he last stood when the
    // sight line allows it.
    if (IsRealPoint(v) && CheckShootPoint(from, PositionOf(v), v)) return {k, v};

    const BattleMatchSetting& match = LocalGame().Settings();
    const bool isTeamLess = IsTeamLess(match.Mode());
    const Map::Groups& groups =
        Map::Current().GetTeamPoints(victim.TeamId, isTeamLess, match.LinesTeamR(), match.LinesTeamB());
    // Each try draws a group and then a point in it, independently of the last, so the same point
    // may come up twice. With no groups the loop does not run and the result is no points.
    for (int attempt = 0; attempt < kVictimPointTries && !groups.empty(); ++attempt) {
        const ShootPointGroup& group = *groups.at(Random::Range(0, static_cast<int>(groups.size())));
        const ShootPointId p = PointOccupancy::GetRandomShootPoint({}, group, isTeamLess);
        if (IsRealPoint(p) && CheckShootPoint(from, PositionOf(p), p)) return {k, p};
    }
    return kNone;
}

bool CheckShootPoint(Vec3 killerPointPos, Vec3 victimPointPos, ShootPointId victimPoint) {
    if (!IsRealPoint(victimPoint)) return false;
    const float distance = Distance(killerPointPos, victimPointPos);
    // Exactly 30 metres is still too short. This also keeps two equal points, which have no
    // direction between them, from reaching the ray below.
    if (distance <= kShortestFinalShot) return false;
    // Raised to eye height at its start but aimed along the line between the two points, so the
    // ray runs parallel to that line and ends as far above the victim's point.
    const Ray sight(killerPointPos + kUp * CameraController::kEyeHeight, Normalized(victimPointPos - killerPointPos));
    return !engine::Physics::SphereCast(sight, kSightRadius, distance, kSightLayers);
}

void ClearStage() {
    for (const Entity mob : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        EntitiesWorld::DestroyMob(LocalWorld().ClientEntityManager(), mob);
    }
    // The loop runs over a copy, so a view that leaves the list as it is disposed of cannot upset
    // the iteration.
    for (const Handle<MobView>& view : std::vector(MobView::AllMobViews())) {
        if (view) view->Dispose();
    }
    for (ShootEntityView* rifle : Scenes::FindAll<ShootEntityView>()) rifle->Owner().Destroy();
}

void SpawnMob(PlayerId playerId, ShootPointId point) {
    const ShootPoint& place = *Map::Current().GetShootPoint(point);
    const PlayerData* found = EntitiesWorld::TryGetPlayerData(playerId);
    if (!found) throw std::runtime_error("The final shot lacks a player");
    const PlayerData& player = *found;
    // This raises an event rather than handing back a character, so the replay waits a frame
    // before it looks the character up.
    EntitiesWorld::CreateMobSpawnEvent(
        LocalWorld().ClientEntityManager(), player.Id, player.TeamId, player.Skin, player.CurrentWeapon(),
        {place.Position(), place.YRotation(), point}, player.Stats.GetUpgradedStats(),
        /*isSpawn1stPersonView=*/false, !player.IsRealGamer(), /*isStand=*/true, /*rightInPosition=*/true);
}

MobData& StagedMobOf(PlayerId player) {
    MobData* mob = EntitiesWorld::TryGetMobData(player);
    if (!mob) throw std::runtime_error("The final shot lacks a character");
    return *mob;
}

// Splits the direction in two: the turn about the vertical goes to the body, the tilt to the head.
// Both are measured from the character's position, not from its eyes.
void AimAt(MobData& mob, Vec3 point) {
    const Vec3 angles = EulerAngles(LookRotation(point - mob.Position));
    mob.BodyAngle = angles.y;
    mob.HeadAngle = angles.x;
}

Vec3 HeadPositionOf(PlayerId player) {
    // The cast gives null both when the player is not there and when what is found is no
    // character, and either case throws.
    auto* actor = dynamic_cast<MobActor*>(Map::Current().Physics().Find(player));
    if (!actor) throw std::runtime_error("The final shot's victim has no hit boxes");
    // The hit boxes are brought up to date before the head is read, or its position could be that
    // of an earlier pose.
    actor->Update();
    actor->UpdatePose();
    return actor->Head->Position();
}

StagedKiller TakeKiller(PlayerId killer) {
    const Entity mob = EntitiesWorld::GetMobFromId(killer);
    MobView* view = MobView::FindMobView(mob, ViewVariant::Default);
    ShootEntityView* weapon = view ? view->Gun() : nullptr;
    if (!weapon) throw std::runtime_error("There is no view of the killer");
    // The character's data is copied here, while the view and weapon are held by handles that can
    // become empty later.
    return {mob, StagedMobOf(killer), view, weapon, weapon->Owner().Position(), weapon->Owner().Rotation()};
}

ProjectileSpawnEvent FinalShotSpawn(const StagedKiller& killer, const ShotFrame& shot, Entity target) {
    ProjectileSpawnEvent spawn(killer.Mob, killer.Data);
    // The direction has no length when origin and target coincide, so the two have to differ.
    spawn.SourceRay = Ray(shot.Origin, Normalized(shot.Direction()));
    spawn.ShootNumber = 0;
    spawn.LerpDist = kFinalShotLerpDist;
    spawn.Deviation = {};
    spawn.K_DamageOnZeroSpeed = 1;
    spawn.KWindSail = 0;
    // In this spawn the field carries the shot's target point.
    spawn.Wind = shot.Target;
    spawn.IsBot = true;
    spawn.SpawnTime = LocalGame().PlayTimeSynced();
    spawn.IsFinalShot = true;
    spawn.TargetEntity = target;
    return spawn;
}

Entity MakeRemoteClientShoot(const StagedKiller& killer, const ShotFrame& shot, Entity target) {
    ProjectileSpawnEvent spawn = FinalShotSpawn(killer, shot, target);
    return LocalWorld().Factory.Projectile.Create(LocalWorld().ClientEntityManager(), LocalWorld().LocalSession(),
                                                  spawn);
}

void StageKill(const StagedKiller& killer, PlayerId victim, const ShotFrame& shot) {
    // The hit points are at zero before the event is raised, so whoever handles it finds the
    // victim already dead.
    StagedMobOf(victim).SetHitPoints(0);
    const MobDeathEvent death{victim,
                              killer.Data.Id(),
                              killer.Data.GetItemInHand,
                              shot.Target,
                              shot.Direction(),
                              EBodyPart::Head,
                              /*FakeDeath=*/true};
    EntitiesWorld::Raise(LocalWorld().ClientEntityManager(), death);
}

}  // namespace hud
