/*
 * Defines the shared vocabulary of perks: their levels, triggers, states, cooldown groups and
 * kinds, which the perk settings use to classify records and pick values.
 */
#pragma once

#include "gamedata/ids/entity_type.h"

namespace gamedata {

// The order matters: BuffSettings caps a level with std::min, and BuffTimers compares against
// Level5. A level added after Level5 needs both changed.
enum class BuffLevel : uint8_t { Off, BaseLevel, Level1, Level2, Level3, Level4, Level5 };

/// What triggers a perk.
enum class Condition : uint8_t {
    Permanent = 0,
    GetHeadshot = 1,
    MakeHeadshot = 2,
    GetDamage = 3,
    MakeDamage = 4,
    Reload = 5,
    Rush = 6,
    LowHP = 7,
    // ActivePerkSettings::OnValidate sets this on the perks that the player sets off.
    ManualActivate = 16,
};

enum class BuffState : uint8_t { Ready, Start, Active, Finish, RollBack, Cooldowning, Cooldown };

/// Perks of one group share a cooldown.
enum class BuffCDGroup : uint8_t { Active, Consumable, Passive1, Passive2, Passive3 };

// BuffSettings::Equals compares this value alone, so two records of one kind count as equal.
enum class BuffKind : uint8_t {
    None = 0,
    Active_HoldBreath = 1,
    Active_DeadlyShot = 2,
    Active_Concentration = 3,
    Active_BattleRage = 4,
    Active_Chameleon = 5,
    Medkit = 8,
    ExplosiveAmmo = 10,
    Drones = 11,
    Pass_HealthBoost = 16,
    Pass_Endurance = 17,
    Pass_Adaptation = 18,
    Pass_StunShot = 19,
    Pass_Reflexes = 20,
    Pass_UraniumBullets = 21,
    Pass_Evade = 22,
    Pass_AddMedkits = 23,
    Pass_TacticalPockets = 25,
    Pass_Stimulator = 26,
    Pass_FraudDeath = 28,
    Pass_Runner = 29,
    Pass_ReloadBoost = 30,
    Pass_HPRegen = 31,
    Pass_ArmorRegen = 32,
    Pass_HeadBonusDamage = 33,
};

/// A perk that a weapon or skin brings, with its level.
using PerkAtLevel = std::pair<EntityType, BuffLevel>;

}  // namespace gamedata
