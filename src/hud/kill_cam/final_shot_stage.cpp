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

bool IsRealPoint(ShootPointId point) {
    return point != ShootPointId::SpawnPoint && point != ShootPointId::Undefined;
}

bool CheckShootPoint(Vec3 from, ShootPointId victimPoint) {
    if (!IsRealPoint(victimPoint)) return false;
    const Vec3 to = Map::Current().GetShootPoint(victimPoint)->ShootPosition();
    const Ray sight(from + kUp * CameraController::kEyeHeight, Normalized(to - from));
    return Distance(from, to) > kShortestFinalShot &&
           !engine::Physics::SphereCast(sight, kSightRadius, Distance(from, to), kSightLayers);
}

}  // namespace

const PveSimpleGameModeData* LocalMission() {
    if (!EntitiesWorld::SessionExists(kMissionSession)) return nullptr;
    const SafeEntityManager server = LocalWorld().ServerEntityManager();
    const Entity session = EntitiesWorld::GetGameSessionEntity(kMissionSession);
    return server.HasComponent<PveSimpleGameModeData>(session)
               ? &server.GetComponentData<PveSimpleGameModeData>(session)
               : nullptr;
}

std::optional<ShootPointId> SelectVictimPoint(const PlayerData& killer, const PlayerData& victim) {
    if (!IsRealPoint(killer.LastShootPoint)) return {};
    Map& map = Map::Current();
    const Vec3 from = map.GetShootPoint(killer.LastShootPoint)->ShootPosition();
    if (CheckShootPoint(from, victim.LastShootPoint)) return victim.LastShootPoint;

    const BattleMatchSetting& match = LocalGame().Settings();
    const bool isTeamLess = IsTeamLess(match.Mode());
    const Map::Groups& groups = map.GetTeamPoints(victim.TeamId, isTeamLess, match.LinesTeamR(), match.LinesTeamB());
    for (int attempt = 0; attempt < kVictimPointTries && !groups.empty(); ++attempt) {
        const ShootPointGroup& group = *groups.at(Random::Range(0, static_cast<int>(groups.size())));
        const ShootPointId point = PointOccupancy::GetRandomShootPoint({}, group, isTeamLess);
        if (CheckShootPoint(from, point)) return point;
    }
    return {};
}

void ClearStage() {
    for (const Entity mob : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        EntitiesWorld::DestroyMob(LocalWorld().ClientEntityManager(), mob);
    }
    for (const Handle<MobView>& view : std::vector(MobView::AllMobViews())) {
        if (view) view->Dispose();
    }
    for (ShootEntityView* rifle : Scenes::FindAll<ShootEntityView>()) rifle->Owner().Destroy();
}

void SpawnMob(const PlayerData& player, ShootPointId point) {
    const ShootPoint& place = *Map::Current().GetShootPoint(point);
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

void AimAt(MobData& mob, Vec3 point) {
    const Vec3 angles = EulerAngles(LookRotation(point - mob.Position));
    mob.BodyAngle = angles.y;
    mob.HeadAngle = angles.x;
}

Vec3 HeadPositionOf(PlayerId player) {
    auto* actor = dynamic_cast<MobActor*>(Map::Current().Physics().Find(player));
    if (!actor) return StagedMobOf(player).GetHeadPosition();
    actor->Update();
    actor->UpdatePose();
    return actor->Head->Position();
}

Entity MakeRemoteClientShoot(PlayerId killer, const ShotFrame& shot, Entity target) {
    ProjectileSpawnEvent spawn(EntitiesWorld::GetMobFromId(killer), StagedMobOf(killer));
    spawn.SourceRay = Ray(shot.Origin, Normalized(shot.Direction()));
    spawn.ShootNumber = 0;
    spawn.LerpDist = kFinalShotLerpDist;
    spawn.Deviation = {};
    spawn.K_DamageOnZeroSpeed = 1;
    spawn.KWindSail = 0;
    spawn.Wind = shot.Target;
    spawn.IsBot = true;
    spawn.SpawnTime = LocalGame().PlayTimeSynced();
    spawn.IsFinalShot = true;
    spawn.TargetEntity = target;
    return LocalWorld().Factory.Projectile.Create(LocalWorld().ClientEntityManager(), LocalWorld().LocalSession(),
                                                  spawn);
}

void StageKill(PlayerId killer, PlayerId victim, const ShotFrame& shot) {
    StagedMobOf(victim).SetHitPoints(0);
    const MobDeathEvent death{victim,
                              killer,
                              StagedMobOf(killer).GetItemInHand,
                              shot.Target,
                              shot.Direction(),
                              EBodyPart::Head,
                              /*FakeDeath=*/true};
    EntitiesWorld::Raise(LocalWorld().ClientEntityManager(), death);
}

}  // namespace hud
