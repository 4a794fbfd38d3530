// The stored members of the gear records, in the order of the design document.

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/gear/consumable_info.h"
#include "gamedata/gear/equipment_info.h"
#include "gamedata/gear/skin_info.h"
#include "gamedata/ids/entity_type_attributes.h"

namespace gamedata {

// Adds no stored member, yet the step is needed: the three settings below name this class as their
// Base, and through it they reach what BuffSettings describes.
void ConsumableSettings::Describe(TypeBuilder<ConsumableSettings>& type) {
    type.Base<BuffSettings>();
}

// Adds DamagePercent to what comes through ConsumableSettings. The percentage is in the name
// alone, as no unit attribute is attached.
void AmmoConsumableSettings::Describe(TypeBuilder<AmmoConsumableSettings>& type) {
    type.Base<ConsumableSettings>().Field("DamagePercent", &AmmoConsumableSettings::DamagePercent);
}

// RestoreCoeff is a coefficient by name, where the ammo settings above use a percentage, so the
// two should not be read on the same scale.
void DefenceRestoreConsumable::Describe(TypeBuilder<DefenceRestoreConsumable>& type) {
    type.Base<ConsumableSettings>().Field("RestoreCoeff", &DefenceRestoreConsumable::RestoreCoeff);
}

// The unit is given twice because With reaches just the member before it. Without the second one
// MaxSearchTime would carry no unit, and MaxTargetsCount rightly stays a plain count.
void DroneConsumableSettings::Describe(TypeBuilder<DroneConsumableSettings>& type) {
    type.Base<ConsumableSettings>()
        .Field("MinSearchTime", &DroneConsumableSettings::MinSearchTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("MaxSearchTime", &DroneConsumableSettings::MaxSearchTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("MaxTargetsCount", &DroneConsumableSettings::MaxTargetsCount);
}

// Price is a member here and hides the type gamedata::Price inside this class, so code here that
// needs the type has to qualify it.
void ConsumablePackInfo::Describe(TypeBuilder<ConsumablePackInfo>& type) {
    type.Base<TypeInfo>()
        .Field("DontShowInArsenal", &ConsumablePackInfo::DontShowInArsenal)
        .Field("Consumable", &ConsumablePackInfo::Consumable)
        .Field("Count", &ConsumablePackInfo::Count)
        .Field("Price", &ConsumablePackInfo::Price);
}

// The packs run ammo, medkit, drones, but the default counts run medkit, ammo, drones. Match them
// by name and not by position.
void ConsumablesGdInfoSection::Describe(TypeBuilder<ConsumablesGdInfoSection>& type) {
    type.Base<GdInfoSection>()
        .Field("AmmoPackInBattle", &ConsumablesGdInfoSection::AmmoPackInBattle)
        .Field("MedkitPackInBattle", &ConsumablesGdInfoSection::MedkitPackInBattle)
        .Field("DronesPackInBattle", &ConsumablesGdInfoSection::DronesPackInBattle)
        .Field("MedkitDefaultCount", &ConsumablesGdInfoSection::MedkitDefaultCount)
        .Field("ExplosiveAmmoDefaultCount", &ConsumablesGdInfoSection::ExplosiveAmmoDefaultCount)
        .Field("DronesDefaultCount", &ConsumablesGdInfoSection::DronesDefaultCount);
}

// Both perk slots are limited to entity types of the Buff kind, and the filter is repeated because
// each With serves one member. A third slot would need its own.
void EquipmentInfo::Describe(TypeBuilder<EquipmentInfo>& type) {
    type.Base<TypeInfo>()
        .Field("Perk1", &EquipmentInfo::Perk1)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Buff))
        .Field("Perk2", &EquipmentInfo::Perk2)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Buff))
        .Field("_useMoneyHard", &EquipmentInfo::_useMoneyHard)
        .Field("_upgrades", &EquipmentInfo::_upgrades)
        .With(TableAttribute{});
}

// The plus sign is the .NET way to write a nested type, so this is UpgradeInfo inside
// EquipmentInfo. Price hides the type of that name here too.
void EquipmentInfo::UpgradeInfo::Describe(TypeBuilder<UpgradeInfo>& type) {
    type.Named("Brasswhistle.GDI.EquipmentInfo+UpgradeInfo")
        .Field("AccessLock", &UpgradeInfo::AccessLock)
        .Field("Armor", &UpgradeInfo::Armor)
        .Field("Price", &UpgradeInfo::Price)
        .Field("Ammo", &UpgradeInfo::Ammo)
        .Field("Medkits", &UpgradeInfo::Medkits)
        .Field("HealingBonus", &UpgradeInfo::HealingBonus)
        .Field("DamageBonus", &UpgradeInfo::DamageBonus);
}

// The Wear filter applies to _botsArmorLevels alone. The five maxima before it are stored members
// like the others and carry no attribute.
void EquipmentsGdInfoSection::Describe(TypeBuilder<EquipmentsGdInfoSection>& type) {
    type.Base<GdInfoSection>()
        .Field("_maxChestArmor", &EquipmentsGdInfoSection::_maxChestArmor)
        .Field("_maxGlovesArmor", &EquipmentsGdInfoSection::_maxGlovesArmor)
        .Field("_maxPantsArmor", &EquipmentsGdInfoSection::_maxPantsArmor)
        .Field("_maxHeadArmor", &EquipmentsGdInfoSection::_maxHeadArmor)
        .Field("_maxBeltArmor", &EquipmentsGdInfoSection::_maxBeltArmor)
        .Field("_botsArmorLevels", &EquipmentsGdInfoSection::_botsArmorLevels)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Wear));
}

// Common and premium armour are two separate tables, so a level can appear in each with its own
// values.
void ArmorInfo::Describe(TypeBuilder<ArmorInfo>& type) {
    type.Base<TypeInfo>()
        .Field("_commonArmor", &ArmorInfo::_commonArmor)
        .With(TableAttribute{})
        .Field("_premiumArmor", &ArmorInfo::_premiumArmor)
        .With(TableAttribute{});
}

// Registered with its outer class in the name, as UpgradeInfo is, which keeps it distinct from a
// piece type nested elsewhere.
void ArmorInfo::ArmorPieceInfo::Describe(TypeBuilder<ArmorPieceInfo>& type) {
    type.Named("Brasswhistle.GDI.ArmorInfo+ArmorPieceInfo")
        .Field("Level", &ArmorPieceInfo::Level)
        .Field("Armor", &ArmorPieceInfo::Armor)
        .Field("Price", &ArmorPieceInfo::Price);
}

// The level lock and the rank lock are separate members, as are the prices in money and in cards.
// Unlike the perk slots of EquipmentInfo, _perk has no filter on the kind of entity.
void SkinInfo::Describe(TypeBuilder<SkinInfo>& type) {
    type.Base<TypeInfo>()
        .Field("_levelLock", &SkinInfo::_levelLock)
        .Field("_rankLock", &SkinInfo::_rankLock)
        .Field("_moneyPrice", &SkinInfo::_moneyPrice)
        .Field("_cardsPrice", &SkinInfo::_cardsPrice)
        .Field("_perk", &SkinInfo::_perk)
        .Field("_perkLevel", &SkinInfo::_perkLevel)
        .Field("_disableForBots", &SkinInfo::_disableForBots);
}

// The strings are the document's keys and have to match it letter for letter, StartFreeBodySkis
// included. Changing a string without the document would leave that member unread.
void SkinsGDInfoSection::Describe(TypeBuilder<SkinsGDInfoSection>& type) {
    type.Base<GdInfoSection>()
        .Field("StartFreeBodySkis", &SkinsGDInfoSection::StartFreeBodySkis)
        .Field("StartFreeHeadSkins", &SkinsGDInfoSection::StartFreeHeadSkins)
        .Field("StartFreeGlovesSkins", &SkinsGDInfoSection::StartFreeGlovesSkins)
        .Field("StartFreeHatSkins", &SkinsGDInfoSection::StartFreeHatSkins)
        .Field("StartFreeGlassesSkins", &SkinsGDInfoSection::StartFreeGlassesSkins)
        .Field("StartFreeWeaponSkins", &SkinsGDInfoSection::StartFreeWeaponSkins);
}

}  // namespace gamedata
