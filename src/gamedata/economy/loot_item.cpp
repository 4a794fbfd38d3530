/*
 * Packs a reward into 64 bits and back, and reads its fields by kind. Reward decides what Value
 * and EntityType mean, so the extractors, the text and the comparison branch on it.
 */
#include "gamedata/economy/loot_item.h"

#include <bit>

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/weapons/weapons_section.h"

namespace gamedata {

// The packed form is the record as it lies in memory.
static_assert(sizeof(LootItem) == sizeof(int64_t) && std::endian::native == std::endian::little);

// Value fills the low 32 bits. Weight is packed too, so equal prizes with different weights give
// different numbers. Reordering the members would change how stored numbers read.
int64_t LootItem::Pack() const {
    return std::bit_cast<int64_t>(*this);
}

LootItem LootItem::UnPack(int64_t packed) {
    return std::bit_cast<LootItem>(packed);
}

// Scales Value whatever the reward, so it suits amounts: 4 at power 1.5 becomes 6, but on
// equipment it would change the level.
LootItem LootItem::GetPoweredUp(float power) const {
    LootItem powered = *this;
    powered.Value = Truncate(static_cast<float>(Value) * power);
    return powered;
}

WeaponItem LootItem::ExtractTempWeapon(ETier tier) const {
    if (Reward != EReward::TempWeapon) return {};
    // A named weapon wins over the index; without one, Value selects from the current design data,
    // which must be loaded.
    if (!EntityType.IsNone()) return {EntityType, true};
    return {GDInfo::Current().Weapons().TempWeaponsOf(tier).GetTempWeapon(Value), true};
}

WeaponItem LootItem::ExtractWeaponCard() const {
    if (Reward != EReward::WeaponCard && Reward != EReward::BonusWeapon) return {};
    return {EntityType, false};
}

std::string LootItem::ToString() const {
    switch (Reward) {
        case EReward::Resource: return Format("{0}:{1}", EnumName(Resource()), Value);
        case EReward::TempWeapon: return Format("Temp Weapon {0}", Value);
        case EReward::Lootbox: return Format("Lootbox {0}", EntityType);
        case EReward::WeaponCard: return Format("Weapon Card {0}", EntityType);
        case EReward::SkinCard: return Format("Skin Card {0}", EntityType);
        case EReward::Weapon: return Format("Weapon: {0}, data: {1}", EntityType, WeaponData::FromRaw(Value));
        case EReward::Equipment: return Format("Equipment: {0}, level {1}", EntityType, Value);
        case EReward::Skin: return Format("Skin: {0}", EntityType);
        case EReward::BonusWeapon: return Format("Bonus Weapon: {0}", EntityType);
        // Covers health points and match resources as well as None.
        default: return "None";
    }
}

// Temporary weapons compare by Value alone, even if one names its weapon. Health points and match
// resources never match, not even themselves.
bool LootItem::EqualityComparer::Equals(const LootItem& a, const LootItem& b) {
    if (a.Reward != b.Reward || a.Value != b.Value) return false;
    switch (a.Reward) {
        case EReward::None:
        case EReward::TempWeapon: return true;
        case EReward::Resource: return a.Resource() == b.Resource();
        case EReward::HealthPoints:
        case EReward::MatchResource: return false;
        default: return a.EntityType == b.EntityType;
    }
}

int LootItem::EqualityComparer::GetHashCode(const LootItem& item) {
    return static_cast<int>(item.Resource()) ^ item.Value ^ static_cast<int>(item.Reward);
}

}  // namespace gamedata
