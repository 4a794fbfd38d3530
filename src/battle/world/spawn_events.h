#pragma once

#include "battle/ids/shoot_ids.h"
#include "battle/mobs/npc_data.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/perks/stats_accum.h"
#include "gamedata/weapons/weapon_item.h"

namespace battle {

/// Marks an entity that lives until the end of the frame, so that every later system sees it exactly once.
struct EventTag {};

/// Asks the game-mode rules for a player's character.
struct MobSpawnEvent {
    battle::MobId MobId;
    Vec3 Position;
    float Rotation = 0;  // yaw in degrees
    WeaponItem Weapon;
    ShootPointId PointId;
    uint8_t TeamId = 0;
    StatsAccum::Base Stats{};
    bool IsStand = false;
    bool IsBot = false;
    MobViewSkinData Skin{};
    bool IsSpawn1stPersonView = false;
    bool RightInPosition = false;  // at its point at once, without walking in
};

/// Asks the game-mode rules for an NPC.
struct NpcSpawnEvent {
    uint8_t Id = 0;  // the mob index
    Entity Session;
    Vec3 SpawnPosition;
    Quat SpawnRotation;
    uint16_t Health = 0;
    EntityType Type;
    NpcData::EMissionStatus Status = NpcData::EMissionStatus::Neutral;
    Entity SpawnedNpc;  // set by the rule
};

}  // namespace battle
