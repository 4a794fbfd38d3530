// The stored members of the weapon records, in the order of the design document.

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/ids/entity_type_attributes.h"
#include "gamedata/weapons/item.h"
#include "gamedata/weapons/weapon_info.h"
#include "gamedata/weapons/weapon_item.h"
#include "gamedata/weapons/weapons_section.h"

namespace gamedata {

// Each Field call pairs a stored key with a member pointer, and With attaches its attribute to the
// Field just before it. The order inside the chain therefore matters: moving _value between _type
// and its With would put the entity filter on the wrong member.
void Item::Describe(TypeBuilder<Item>& type) {
    // kAnyCategory leaves the category of _type open, unlike the filters further down that name a
    // kind. The leading underscores are part of the stored keys, so they have to stay in the
    // strings even if the members are renamed.
    type.Field("_type", &Item::_type)
        .With(EntityTypeFilterAttribute(EntityTypeFilterAttribute::kAnyCategory))
        .Field("_value", &Item::_value)
        .Field("_data", &Item::_data);
}

// No Base call is made here, so this description adds a single key, and whatever the wrapped item
// holds sits one level down under _innerItem.
void WeaponItem::Describe(TypeBuilder<WeaponItem>& type) {
    type.Field("_innerItem", &WeaponItem::_innerItem);
}

// The units fix how the stored numbers are read: times are in milisec, so a ReloadTime of 1500 is
// 1.5 seconds, and Shake is in mmPer10m, so 20 is 20 mm at 10 m, or 200 mm at 100 m. Moving a
// member to another unit means changing its With and the stored numbers together.
void UpgradeLevelInfo::Describe(TypeBuilder<UpgradeLevelInfo>& type) {
    // RecoilDecrease is a Percent, while ShootTypeInfo holds Recoil in mmPer10m, so one cannot be
    // subtracted from the other as a plain number.
    type.Field("AccessLock", &UpgradeLevelInfo::AccessLock)
        .Field("BodyLock", &UpgradeLevelInfo::BodyLock)
        .Field("Price", &UpgradeLevelInfo::Price)
        .Field("Damage", &UpgradeLevelInfo::Damage)
        .With(UnitsAttribute(UnitKind::hp))
        .Field("BulletSpeed", &UpgradeLevelInfo::BulletSpeed)
        .With(UnitsAttribute(UnitKind::mPers))
        .Field("UseTime", &UpgradeLevelInfo::UseTime)
        .With(UnitsAttribute(UnitKind::milisec))
        .Field("BoltTime", &UpgradeLevelInfo::BoltTime)
        .With(UnitsAttribute(UnitKind::milisec))
        .Field("Capacity", &UpgradeLevelInfo::Capacity)
        .Field("ReloadTime", &UpgradeLevelInfo::ReloadTime)
        .With(UnitsAttribute(UnitKind::milisec))
        .Field("ZoomMax", &UpgradeLevelInfo::ZoomMax)
        .Field("RecoilDecrease", &UpgradeLevelInfo::RecoilDecrease)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("Shake", &UpgradeLevelInfo::Shake)
        .With(UnitsAttribute(UnitKind::mmPer10m));
}

// The shoot, throw and weapon records below all name this type as their Base. A key added here
// ends up beside the keys they declare themselves, so pick a name that none of them uses.
void UsableTypeInfo::Describe(TypeBuilder<UsableTypeInfo>& type) {
    // UseTime here and UseTime in UpgradeLevelInfo are separate members with the same key and
    // unit; changing one does not change the other.
    type.Base<TypeInfo>()
        .Field("UseTime", &UsableTypeInfo::UseTime)
        .With(UnitsAttribute(UnitKind::milisec))
        .Field("UseClass", &UsableTypeInfo::UseClass)
        .Field("UseClassLogic", &UsableTypeInfo::UseClassLogic);
}

// The compiler checks the member pointer but not the string beside it, so an edit to a string
// alone still compiles and yet alters the stored name. Spellings such as NotUbgradable,
// ShakePeriaod and IsSwappableMagazin are therefore part of the data format and must match it
// letter by letter.
void ShootTypeInfo::Describe(TypeBuilder<ShootTypeInfo>& type) {
    // The four part lists filter on the kind WeaponPart plus a category number: 1 for
    // ScopeUpgrades, 6 for BipodUpgrades, 9 for SuppressorUpgrades and 4 for MagazinesUpgrades.
    // These are bare literals, so renumbering the categories means editing them here by hand.
    // Perk1 and Perk2 pass the kind Buff without a category, and each has its level in a separate
    // member that must be kept in step with it.
    type.Base<UsableTypeInfo>()
        .Field("Name", &ShootTypeInfo::Name)
        .Field("DontShowInArsenal", &ShootTypeInfo::DontShowInArsenal)
        .Field("NotUbgradable", &ShootTypeInfo::NotUbgradable)
        .Field("IsTempWeapon", &ShootTypeInfo::IsTempWeapon)
        .Field("AccessByRank", &ShootTypeInfo::AccessByRank)
        .Field("Tier", &ShootTypeInfo::Tier)
        .Field("Rarity", &ShootTypeInfo::Rarity)
        .Field("K_ZoomMin", &ShootTypeInfo::K_ZoomMin)
        .Field("SprayX", &ShootTypeInfo::SprayX)
        .With(UnitsAttribute(UnitKind::mmPer10m))
        .Field("SprayY", &ShootTypeInfo::SprayY)
        .With(UnitsAttribute(UnitKind::mmPer10m))
        .Field("TakeOutTime", &ShootTypeInfo::TakeOutTime)
        .With(UnitsAttribute(UnitKind::milisec))
        .Field("Dispersion", &ShootTypeInfo::Dispersion)
        .With(UnitsAttribute(UnitKind::mmPer10m))
        .Field("K_NotInAimDispersion", &ShootTypeInfo::K_NotInAimDispersion)
        .Field("K_WindSail", &ShootTypeInfo::K_WindSail)
        .Field("K_DamageOnZeroSpeed", &ShootTypeInfo::K_DamageOnZeroSpeed)
        .Field("DispersionFadeTime", &ShootTypeInfo::DispersionFadeTime)
        .With(UnitsAttribute(UnitKind::milisec))
        .Field("DispersionShootCup", &ShootTypeInfo::DispersionShootCup)
        .Field("CrosshairAnimCoef", &ShootTypeInfo::CrosshairAnimCoef)
        .Field("ShakePeriaod", &ShootTypeInfo::ShakePeriaod)
        .Field("IsSwappableMagazin", &ShootTypeInfo::IsSwappableMagazin)
        .Field("MaxRangeAddition", &ShootTypeInfo::MaxRangeAddition)
        .Field("ShootRangeAngle", &ShootTypeInfo::ShootRangeAngle)
        .Field("ShootRangeNear", &ShootTypeInfo::ShootRangeNear)
        .Field("ShootRangeFar", &ShootTypeInfo::ShootRangeFar)
        .Field("Recoil", &ShootTypeInfo::Recoil)
        .With(UnitsAttribute(UnitKind::mmPer10m))
        .Field("RecoilDeviation", &ShootTypeInfo::RecoilDeviation)
        .With(UnitsAttribute(UnitKind::mmPer10m))
        .Field("VisualRecoilTime", &ShootTypeInfo::VisualRecoilTime)
        .Field("VisualRecoilTranslation", &ShootTypeInfo::VisualRecoilTranslation)
        .Field("VisualRecoilRotation", &ShootTypeInfo::VisualRecoilRotation)
        .Field("VisualRecoilCameraRotation", &ShootTypeInfo::VisualRecoilCameraRotation)
        .Field("Perk1", &ShootTypeInfo::Perk1)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Buff))
        .Field("Perk1Level", &ShootTypeInfo::Perk1Level)
        .Field("Perk2", &ShootTypeInfo::Perk2)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Buff))
        .Field("Perk2Level", &ShootTypeInfo::Perk2Level)
        .Field("_cardsToUnlock", &ShootTypeInfo::_cardsToUnlock)
        .Field("_bodyLevels", &ShootTypeInfo::_bodyLevels)
        .With(TableAttribute{})
        .Field("_moduleLevels", &ShootTypeInfo::_moduleLevels)
        .With(TableAttribute{})
        .Field("ScopeUpgrades", &ShootTypeInfo::ScopeUpgrades)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::WeaponPart, 1))
        .Field("BipodUpgrades", &ShootTypeInfo::BipodUpgrades)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::WeaponPart, 6))
        .Field("SuppressorUpgrades", &ShootTypeInfo::SuppressorUpgrades)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::WeaponPart, 9))
        .Field("MagazinesUpgrades", &ShootTypeInfo::MagazinesUpgrades)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::WeaponPart, 4));
}

// The inherited UseTime is in milisec, but AimTime and BlowAfterTime are declared without a unit,
// so do not assume that they share its scale.
void ThrowTypeInfo::Describe(TypeBuilder<ThrowTypeInfo>& type) {
    type.Base<UsableTypeInfo>()
        .Field("HitDamage", &ThrowTypeInfo::HitDamage)
        .Field("BlowDamage", &ThrowTypeInfo::BlowDamage)
        .Field("BlowRadius", &ThrowTypeInfo::BlowRadius)
        .Field("Speed", &ThrowTypeInfo::Speed)
        .Field("MaxDistance", &ThrowTypeInfo::MaxDistance)
        .Field("AimTime", &ThrowTypeInfo::AimTime)
        .Field("BlowAfterTime", &ThrowTypeInfo::BlowAfterTime);
}

// This is a sibling of ShootTypeInfo, not its parent: both derive from UsableTypeInfo and both
// declare ShootRangeAngle, ShootRangeNear and ShootRangeFar, so a change to one set leaves the
// other as it was. The level lists differ in their keys as well, BodyLevels here and _bodyLevels
// there.
void WeaponTypeInfo::Describe(TypeBuilder<WeaponTypeInfo>& type) {
    type.Base<UsableTypeInfo>()
        .Field("Durability", &WeaponTypeInfo::Durability)
        .Field("ShootRangeAngle", &WeaponTypeInfo::ShootRangeAngle)
        .Field("ShootRangeNear", &WeaponTypeInfo::ShootRangeNear)
        .Field("ShootRangeFar", &WeaponTypeInfo::ShootRangeFar)
        .Field("BodyLevels", &WeaponTypeInfo::BodyLevels)
        .With(TableAttribute{});
}

// The five nested records reuse keys of UpgradeLevelInfo, but as percentages. Price occurs in all
// five, and Damage and BulletSpeed occur in both the trigger and the barrel record, so code that
// wants a total for these has to read more than one part. BoltTime and ReloadTime occur in none.
void ModulePercents::Describe(TypeBuilder<ModulePercents>& type) {
    type.Field("Trigger", &ModulePercents::Trigger)
        .Field("Scope", &ModulePercents::Scope)
        .Field("Stock", &ModulePercents::Stock)
        .Field("Magazine", &ModulePercents::Magazine)
        .Field("Barrel", &ModulePercents::Barrel);
}

// Named sets the stored type name, which here differs from the C++ one: it ends in Trigger, with
// no mention of the outer ModulePercents. Renaming the C++ type leaves the stored name alone,
// while editing the string changes it.
void ModulePercents::TriggerPercents::Describe(TypeBuilder<TriggerPercents>& type) {
    // UseTime is a Percent in this record, although UsableTypeInfo and UpgradeLevelInfo hold the
    // same key in milisec: 10 means ten percent, not 10 ms.
    type.Named("Brasswhistle.GDI.Trigger")
        .Field("Price", &TriggerPercents::Price)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("Damage", &TriggerPercents::Damage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("BulletSpeed", &TriggerPercents::BulletSpeed)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("UseTime", &TriggerPercents::UseTime)
        .With(UnitsAttribute(UnitKind::Percent));
}

// ZoomMax has a unit here but none in UpgradeLevelInfo, so the two values are not on the same
// scale.
void ModulePercents::ScopePercents::Describe(TypeBuilder<ScopePercents>& type) {
    type.Named("Brasswhistle.GDI.Scope")
        .Field("Price", &ScopePercents::Price)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("ZoomMax", &ScopePercents::ZoomMax)
        .With(UnitsAttribute(UnitKind::Percent));
}

// Shake changes its unit between records, mmPer10m in UpgradeLevelInfo and Percent here.
// RecoilDecrease is a Percent in both, so its unit does not tell the two apart.
void ModulePercents::StockPercents::Describe(TypeBuilder<StockPercents>& type) {
    type.Named("Brasswhistle.GDI.Stock")
        .Field("Price", &StockPercents::Price)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("RecoilDecrease", &StockPercents::RecoilDecrease)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("Shake", &StockPercents::Shake)
        .With(UnitsAttribute(UnitKind::Percent));
}

// Capacity is a percentage here, so 50 is fifty percent and not fifty rounds.
void ModulePercents::MagazinePercents::Describe(TypeBuilder<MagazinePercents>& type) {
    type.Named("Brasswhistle.GDI.Magazine")
        .Field("Price", &MagazinePercents::Price)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("Capacity", &MagazinePercents::Capacity)
        .With(UnitsAttribute(UnitKind::Percent));
}

// The keys are those of the trigger record without UseTime, so the stored type name is what tells
// the two apart; keep the strings distinct.
void ModulePercents::BarrelPercents::Describe(TypeBuilder<BarrelPercents>& type) {
    type.Named("Brasswhistle.GDI.Barrel")
        .Field("Price", &BarrelPercents::Price)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("Damage", &BarrelPercents::Damage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("BulletSpeed", &BarrelPercents::BulletSpeed)
        .With(UnitsAttribute(UnitKind::Percent));
}

void WeaponMainStatsCoeffs::Describe(TypeBuilder<WeaponMainStatsCoeffs>& type) {
    type.Field("Range", &WeaponMainStatsCoeffs::Range)
        .Field("Shake", &WeaponMainStatsCoeffs::Shake)
        .Field("Recoil", &WeaponMainStatsCoeffs::Recoil)
        .Field("VisualRecoilX", &WeaponMainStatsCoeffs::VisualRecoilX)
        .Field("VisualRecoilY", &WeaponMainStatsCoeffs::VisualRecoilY)
        .Field("VisualRecoilZ", &WeaponMainStatsCoeffs::VisualRecoilZ)
        .Field("Reload", &WeaponMainStatsCoeffs::Reload);
}

// Six stats come in pairs, such as BestDamage with KPowerDamage or BestMaxZoom with KPowerMaxZoom,
// so a new stat needs both keys. BestPower has no KPower partner.
void WeaponsGdInfoSection::Describe(TypeBuilder<WeaponsGdInfoSection>& type) {
    // WeaponMainStatsCoeffs is the name of a member as well as of a type. Inside this class the
    // member hides the type, so the pointer expression below refers to the member.
    type.Base<GdInfoSection>()
        .Field("ModulesPercents", &WeaponsGdInfoSection::ModulesPercents)
        .Field("WeaponMainStatsCoeffs", &WeaponsGdInfoSection::WeaponMainStatsCoeffs)
        .Field("TempWeaponsPerTier", &WeaponsGdInfoSection::TempWeaponsPerTier)
        .Field("BestPower", &WeaponsGdInfoSection::BestPower)
        .Field("BestDamage", &WeaponsGdInfoSection::BestDamage)
        .With(UnitsAttribute(UnitKind::hp))
        .Field("BestMaxZoom", &WeaponsGdInfoSection::BestMaxZoom)
        .Field("BestOptimalRange", &WeaponsGdInfoSection::BestOptimalRange)
        .Field("BestStability", &WeaponsGdInfoSection::BestStability)
        .Field("BestMagazineSize", &WeaponsGdInfoSection::BestMagazineSize)
        .Field("BestRateOfFire", &WeaponsGdInfoSection::BestRateOfFire)
        .Field("KPowerDamage", &WeaponsGdInfoSection::KPowerDamage)
        .Field("KPowerMaxZoom", &WeaponsGdInfoSection::KPowerMaxZoom)
        .Field("KPowerOptimalRange", &WeaponsGdInfoSection::KPowerOptimalRange)
        .Field("KPowerStability", &WeaponsGdInfoSection::KPowerStability)
        .Field("KPowerMagazineSize", &WeaponsGdInfoSection::KPowerMagazineSize)
        .Field("KPowerRateOfFire", &WeaponsGdInfoSection::KPowerRateOfFire);
}

// The plus sign in the stored name is the .NET notation for a nested type and must stay, even
// though C++ writes the same nesting with two colons.
void WeaponsGdInfoSection::PerTierData::Describe(TypeBuilder<PerTierData>& type) {
    type.Named("Brasswhistle.GDI.WeaponsGdInfoSection+PerTierData")
        .Field("UseMin", &PerTierData::UseMin)
        .Field("UseMax", &PerTierData::UseMax)
        .Field("TemporaryWeapons", &PerTierData::TemporaryWeapons)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Weapon, 1))
        .Field("UsesLeftToAbleProlong", &PerTierData::UsesLeftToAbleProlong)
        .Field("ProlongPrice", &PerTierData::ProlongPrice)
        .Field("MaxProlongCount", &PerTierData::MaxProlongCount)
        .Field("KProlongPrice", &PerTierData::KProlongPrice);
}

}  // namespace gamedata
