// The stored members of the perk records, in the order of the design document.

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/perks/buff_settings.h"
#include "gamedata/perks/per_level.h"
#include "gamedata/perks/perks_section.h"
#include "gamedata/perks/selected_buff.h"

namespace gamedata {
namespace {

// Builds the descriptions of the perk records: a Describe hands its TypeBuilder one stored name
// and member pointer per field, plus a unit where the number is a time. The perk classes form a
// chain in which each Describe names its direct base and adds just its own members, so Kind,
// Condition and Timers appear once, in BuffSettings. Records with one value per perk level go
// through DescribeLevels, unless their stored names differ from the member names. Nothing is kept
// between calls; the results collect in the builder passed in.
template <class T>
void DescribeLevels(TypeBuilder<T>& type) {
    // T may declare these members or inherit them, and their value type may differ from class to
    // class, but a free function must be able to name them; a class lacking one of the six fails
    // to compile when it is used here. The base value has its own entry, so five numbered levels
    // give six fields.
    type.Field("BaseLevel", &T::BaseLevel)
        .Field("Level1", &T::Level1)
        .Field("Level2", &T::Level2)
        .Field("Level3", &T::Level3)
        .Field("Level4", &T::Level4)
        .Field("Level5", &T::Level5);
}

}  // namespace

void BuffTimer::Describe(TypeBuilder<BuffTimer>& type) {
    // With qualifies the field just before it, so the unit is repeated for each time; another time
    // added to the chain needs its own With.
    type.Field("ActiveTime", &BuffTimer::ActiveTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("RollBackTime", &BuffTimer::RollBackTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("CooldownTime", &BuffTimer::CooldownTime)
        .With(UnitsAttribute(UnitKind::sec));
}

void BuffTimers::Describe(TypeBuilder<BuffTimers>& type) {
    DescribeLevels(type);
}

void BuffPrice::Describe(TypeBuilder<BuffPrice>& type) {
    DescribeLevels(type);
}

void UpgradeRequirements::Describe(TypeBuilder<UpgradeRequirements>& type) {
    DescribeLevels(type);
}

void HoldBreathCoeffs::Describe(TypeBuilder<HoldBreathCoeffs>& type) {
    type.Field("HoldCoeff", &HoldBreathCoeffs::HoldCoeff)
        .Field("HoldRollbackCoeff", &HoldBreathCoeffs::HoldRollbackCoeff)
        .Field("HoldWeaponCoeff", &HoldBreathCoeffs::HoldWeaponCoeff)
        .Field("HoldWeaponRollbackCoeff", &HoldBreathCoeffs::HoldWeaponRollbackCoeff);
}

void ConcentrationCoeffs::Describe(TypeBuilder<ConcentrationCoeffs>& type) {
    type.Field("SlowMoMult", &ConcentrationCoeffs::SlowMoMult);
}

void BuffSettings::Describe(TypeBuilder<BuffSettings>& type) {
    type.Base<TypeInfo>()
        .Field("Kind", &BuffSettings::Kind)
        .Field("Condition", &BuffSettings::Condition)
        .Field("Timers", &BuffSettings::Timers);
}

// Adds no members, but still has to name its base: this is the link that ties the active perks
// below to the fields of BuffSettings.
void ActivePerkSettings::Describe(TypeBuilder<ActivePerkSettings>& type) {
    type.Base<BuffSettings>();
}

void HoldBreathPerkSettings::Describe(TypeBuilder<HoldBreathPerkSettings>& type) {
    // Base stands as a statement of its own because DescribeLevels takes the builder and returns
    // nothing, so it can't be part of a chain.
    type.Base<ActivePerkSettings>();
    DescribeLevels(type);
}

void KillerShotPerkSettings::Describe(TypeBuilder<KillerShotPerkSettings>& type) {
    // DescribeLevels can't serve here because the stored names differ from the members: the value
    // for level 2 is stored as Level2DamageMultiplier, while code reaches it as Level2. The
    // compiler checks the member pointer but not the string, so a name paired with the wrong level
    // would still build.
    type.Base<ActivePerkSettings>()
        .Field("BaseDamageMultiplier", &KillerShotPerkSettings::BaseLevel)
        .Field("Level1DamageMultiplier", &KillerShotPerkSettings::Level1)
        .Field("Level2DamageMultiplier", &KillerShotPerkSettings::Level2)
        .Field("Level3DamageMultiplier", &KillerShotPerkSettings::Level3)
        .Field("Level4DamageMultiplier", &KillerShotPerkSettings::Level4)
        .Field("Level5DamageMultiplier", &KillerShotPerkSettings::Level5);
}

void ConcentrationPerkSettings::Describe(TypeBuilder<ConcentrationPerkSettings>& type) {
    type.Base<ActivePerkSettings>();
    DescribeLevels(type);
}

void BattleRagePerkSettings::Describe(TypeBuilder<BattleRagePerkSettings>& type) {
    type.Base<ActivePerkSettings>();
}

void ChameleonPerkSettings::Describe(TypeBuilder<ChameleonPerkSettings>& type) {
    type.Base<ActivePerkSettings>()
        .Field("BaseTransparency", &ChameleonPerkSettings::BaseLevel)
        .Field("Level1Transparency", &ChameleonPerkSettings::Level1)
        .Field("Level2Transparency", &ChameleonPerkSettings::Level2)
        .Field("Level3Transparency", &ChameleonPerkSettings::Level3)
        .Field("Level4Transparency", &ChameleonPerkSettings::Level4)
        .Field("Level5Transparency", &ChameleonPerkSettings::Level5);
}

void PassivePerkSettings::Describe(TypeBuilder<PassivePerkSettings>& type) {
    type.Base<BuffSettings>();
}

void StunShotParams::Describe(TypeBuilder<StunShotParams>& type) {
    // The explicit name uses the Outer+Inner form that .NET gives to nested types, while the C++
    // class is StunShotParams. The tie between the two is this string alone, so renaming the class
    // leaves the described name as it is.
    type.Named("Brasswhistle.GDI.StunShotPerkSettings+Params")
        .Field("ActivateChance", &StunShotParams::ActivateChance)
        .Field("StunTime", &StunShotParams::StunTime)
        .With(UnitsAttribute(UnitKind::sec));
}

void StunShotPerkSettings::Describe(TypeBuilder<StunShotPerkSettings>& type) {
    type.Base<PassivePerkSettings>();
    DescribeLevels(type);
}

void FraudDeathParams::Describe(TypeBuilder<FraudDeathParams>& type) {
    type.Named("Brasswhistle.GDI.FraudDeathPerkSettings+Params")
        .Field("ActivateChance", &FraudDeathParams::ActivateChance)
        .Field("HealthLeft", &FraudDeathParams::HealthLeft);
}

void FraudDeathPerkSettings::Describe(TypeBuilder<FraudDeathPerkSettings>& type) {
    type.Base<PassivePerkSettings>();
    DescribeLevels(type);
}

void ImproveConsumablePerkSettings::Describe(TypeBuilder<ImproveConsumablePerkSettings>& type) {
    type.Base<PassivePerkSettings>();
    DescribeLevels(type);
}

void MoreConsumablesPerkSettings::Describe(TypeBuilder<MoreConsumablesPerkSettings>& type) {
    type.Base<PassivePerkSettings>();
    DescribeLevels(type);
}

void PercentPerkSettings::Describe(TypeBuilder<PercentPerkSettings>& type) {
    type.Base<PassivePerkSettings>();
    DescribeLevels(type);
}

void MultiplierPerkSettings::Describe(TypeBuilder<MultiplierPerkSettings>& type) {
    type.Base<PassivePerkSettings>();
    DescribeLevels(type);
}

void SelectedBuffMutable::Describe(TypeBuilder<SelectedBuffMutable>& type) {
    type.Field("Type", &SelectedBuffMutable::Type).Field("Level", &SelectedBuffMutable::Level);
}

void TreeCell::Describe(TypeBuilder<TreeCell>& type) {
    type.Field("Perk", &TreeCell::Perk)
        .Field("MaxLevel", &TreeCell::MaxLevel)
        .Field("LevelRequirements", &TreeCell::LevelRequirements)
        .Field("RankRequirements", &TreeCell::RankRequirements)
        .Field("Price", &TreeCell::Price);
}

void PerkTree::Describe(TypeBuilder<PerkTree>& type) {
    // The eleven cells are separate members counted from 1, not an array, so one more cell needs a
    // new member and its own Field line. Length is a stored value beside them; it is not computed
    // from the cells here.
    type.Field("_treeCell1", &PerkTree::_treeCell1)
        .Field("_treeCell2", &PerkTree::_treeCell2)
        .Field("_treeCell3", &PerkTree::_treeCell3)
        .Field("_treeCell4", &PerkTree::_treeCell4)
        .Field("_treeCell5", &PerkTree::_treeCell5)
        .Field("_treeCell6", &PerkTree::_treeCell6)
        .Field("_treeCell7", &PerkTree::_treeCell7)
        .Field("_treeCell8", &PerkTree::_treeCell8)
        .Field("_treeCell9", &PerkTree::_treeCell9)
        .Field("_treeCell10", &PerkTree::_treeCell10)
        .Field("_treeCell11", &PerkTree::_treeCell11)
        .Field("Length", &PerkTree::Length);
}

void PerksGdInfoSection::Describe(TypeBuilder<PerksGdInfoSection>& type) {
    // The cooldowns each carry seconds, while the tree and the default perk have no unit. Callable
    // registers a method under a name, so OnEnable is not a stored value like the entries above
    // it.
    type.Base<GdInfoSection>()
        .Field("ActiveBuffsCommonCooldown", &PerksGdInfoSection::ActiveBuffsCommonCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("ConsumablesCommonCooldown", &PerksGdInfoSection::ConsumablesCommonCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Passive1CommonCooldown", &PerksGdInfoSection::Passive1CommonCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Passive2CommonCooldown", &PerksGdInfoSection::Passive2CommonCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Passive3CommonCooldown", &PerksGdInfoSection::Passive3CommonCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("AgentPerkTree", &PerksGdInfoSection::AgentPerkTree)
        .Field("DefaultPerk", &PerksGdInfoSection::DefaultPerk)
        .Callable("OnEnable", &PerksGdInfoSection::OnEnable);
}

}  // namespace gamedata
