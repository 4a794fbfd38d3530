#pragma once

// Who and where the kill-cam's players are. All of it happens in the client's world alone.

#include "battle/players/player_data.h"
#include "hud/kill_cam/camera_ride.h"

namespace battle {
class MobData;
}
namespace modes {
struct PveSimpleGameModeData;
}

namespace hud {

/// The mission of the server in this process, or null.
const PveSimpleGameModeData* LocalMission();

/// Where the victim can stand in the killer's clear sight and far enough off: its own last point if possible.
std::optional<ShootPointId> SelectVictimPoint(const PlayerData& killer, const PlayerData& victim);
/// Takes every character and rifle off the map.
void ClearStage();
void SpawnMob(const PlayerData& player, ShootPointId point);
/// Throws when the player has none.
MobData& StagedMobOf(PlayerId player);
void AimAt(MobData& mob, Vec3 point);
Vec3 HeadPositionOf(PlayerId player);

/// Gives the bullet.
Entity MakeRemoteClientShoot(PlayerId killer, const ShotFrame& shot, Entity target);
/// A death that is seen but not counted.
void StageKill(PlayerId killer, PlayerId victim, const ShotFrame& shot);

}  // namespace hud
