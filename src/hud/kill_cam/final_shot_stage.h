#pragma once

// Who and where the kill-cam's players are. All of it happens in the client's world alone.

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/projectiles/projectile_data.h"
#include "hud/kill_cam/camera_ride.h"

namespace scene {
class MobView;
class ShootEntityView;
}  // namespace scene
namespace modes {
struct PveSimpleGameModeData;
}

namespace hud {

/// The mission of the server in this process, or null.
const PveSimpleGameModeData* LocalMission();

/// The killer's last point and one for the victim in the killer's clear sight and far enough off: the victim's own
/// last point if possible. Both are `ShootPointId::Undefined` when no such point turns up.
std::pair<ShootPointId, ShootPointId> SelectPoints(const PlayerData& killer, const PlayerData& victim);
/// Whether a shot from the one point to the other is long enough and clear of the scenery, from the killer's eyes.
bool CheckShootPoint(Vec3 killerPointPos, Vec3 victimPointPos, ShootPointId victimPoint);
/// Takes every character and rifle off the map.
void ClearStage();
/// Throws when there is no such player.
void SpawnMob(PlayerId playerId, ShootPointId point);
/// Throws when the player has none.
MobData& StagedMobOf(PlayerId player);
void AimAt(MobData& mob, Vec3 point);
/// Where the player's head stands among the map's hit boxes; throws when he has none there.
Vec3 HeadPositionOf(PlayerId player);

/// What the replay needs of the killer, taken once he stands ready: his character may be removed while the replay
/// runs (the battle server ends its session a second after the battle), and the shot is fired all the same. The views
/// are null once they are gone.
struct StagedKiller {
    Entity Mob;
    MobData Data;
    Handle<MobView> View;
    Handle<ShootEntityView> Weapon;
    Vec3 WeaponPosition;
    Quat WeaponRotation;
};
/// Throws when the player has no character, or none shown with a rifle.
StagedKiller TakeKiller(PlayerId killer);

/// The spawn of the replayed shot.
ProjectileSpawnEvent FinalShotSpawn(const StagedKiller& killer, const ShotFrame& shot, Entity target);
/// Gives the bullet.
Entity MakeRemoteClientShoot(const StagedKiller& killer, const ShotFrame& shot, Entity target);
/// A death that is seen but not counted.
void StageKill(const StagedKiller& killer, PlayerId victim, const ShotFrame& shot);

}  // namespace hud
