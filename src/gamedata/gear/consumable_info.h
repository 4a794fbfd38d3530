#pragma once

#include <memory>

#include "framework/util/byte_mult.h"
#include "gamedata/perks/buff_settings.h"

namespace gamedata {

/// Base of the records of what a character spends in battle. Only the base level's timers count.
class ConsumableSettings : public BuffSettings {
public:
    static void Describe(TypeBuilder<ConsumableSettings>& type);
};

/// Explosive rounds, which pierce cover.
class AmmoConsumableSettings final : public ConsumableSettings {
public:
    static void Describe(TypeBuilder<AmmoConsumableSettings>& type);

    uint8_t DamagePercent = 60;
};

/// The medkit.
class DefenceRestoreConsumable final : public ConsumableSettings {
public:
    static void Describe(TypeBuilder<DefenceRestoreConsumable>& type);

    uint8_t RestoreCoeff = 0;  // percent
};

/// The drone, which marks enemies.
class DroneConsumableSettings final : public ConsumableSettings {
public:
    static void Describe(TypeBuilder<DroneConsumableSettings>& type);

    ByteMult MinSearchTime{5.0f};   // s
    ByteMult MaxSearchTime{10.0f};  // s
    uint8_t MaxTargetsCount = 2;
};

/// A number of consumables that are sold together.
class ConsumablePackInfo final : public TypeInfo {
public:
    static constexpr uint8_t kSubCategory = 1;

    static void Describe(TypeBuilder<ConsumablePackInfo>& type);

    bool DontShowInArsenal = false;
    EntityType Consumable;
    int16_t Count = 0;
    gamedata::Price Price;
};

/// Consumables, their packs, and how many of each a character may use in one battle before bonuses.
class ConsumablesGdInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<ConsumablesGdInfoSection>& type);

    /// The packs that the arsenal offers.
    std::vector<EntityType> ConsumablePacks() const;
    /// The pack that one of the three battle members holds. Throws for one that the document left out: reading
    /// through the absent object would bring the whole process down, not just the join or purchase that needs it.
    static const ConsumablePackInfo& Present(const std::unique_ptr<ConsumablePackInfo>& pack);

    // Objects that the document may leave out.
    std::unique_ptr<ConsumablePackInfo> AmmoPackInBattle;
    std::unique_ptr<ConsumablePackInfo> MedkitPackInBattle;
    std::unique_ptr<ConsumablePackInfo> DronesPackInBattle;
    uint8_t MedkitDefaultCount = 1;
    uint8_t ExplosiveAmmoDefaultCount = 3;
    uint8_t DronesDefaultCount = 3;
};

}  // namespace gamedata
