#pragma once

#include "gamedata/progression/tier.h"
#include "gamedata/weapons/weapon_item.h"

namespace gamedata {

enum class EReward : uint8_t {
    None,
    Resource,
    TempWeapon,
    Lootbox,
    HealthPoints,
    WeaponCard,
    SkinCard,
    Weapon,
    Equipment,
    Skin,
    MatchResource,
    BonusWeapon,
};

/// One reward.
struct LootItem {
    /// Whether two items are the same prize, whatever their weights; also hashes accordingly.
    struct EqualityComparer {
        static bool Equals(const LootItem& a, const LootItem& b);
        static int GetHashCode(const LootItem& item);
    };

    static void Describe(TypeBuilder<LootItem>& type);

    constexpr LootItem() = default;
    constexpr LootItem(EReward reward, gamedata::EntityType entity, int32_t value)
        : Value(value), EntityType(entity), Reward(reward), Weight(1) {}
    constexpr LootItem(EResource resource, int32_t amount)
        : LootItem(EReward::Resource, gamedata::EntityType::GetResourceType(resource), amount) {}

    int64_t Pack() const;
    static LootItem UnPack(int64_t packed);

    bool IsEmpty() const { return Reward == EReward::None; }
    EResource Resource() const { return static_cast<EResource>(EntityType.Element()); }
    LootItem GetPoweredUp(float power) const;
    // Both give the empty weapon for an item of another kind.
    WeaponItem ExtractTempWeapon(ETier tier) const;
    WeaponItem ExtractWeaponCard() const;

    bool operator==(const LootItem&) const = default;
    std::string ToString() const;

    /// An amount; for a temporary weapon its index in the tier, for a weapon its WeaponData, for equipment its level.
    int32_t Value = 0;
    gamedata::EntityType EntityType;
    EReward Reward = EReward::None;
    uint8_t Weight = 0;  // in random picks
};

}  // namespace gamedata
