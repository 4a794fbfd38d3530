// The stored members of the world records, in the order of the design document.

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/ids/entity_type_attributes.h"
#include "gamedata/world/bot_info.h"
#include "gamedata/world/map_info.h"
#include "gamedata/world/mob_info.h"
#include "gamedata/world/world_objects.h"

namespace gamedata {

// The four values form two points, (StartInput, StartWeight) and (FinishInput, FinishWeight). With
// 0, 1, 100 and 0, for example, the weight is 1 at input 0 and 0 at input 100. Each input belongs
// with the weight that follows it, so swapping two keys would pair an input with the wrong weight.
void StepWeight::Describe(TypeBuilder<StepWeight>& type) {
    type.Field("StartInput", &StepWeight::StartInput)
        .Field("StartWeight", &StepWeight::StartWeight)
        .Field("FinishInput", &StepWeight::FinishInput)
        .Field("FinishWeight", &StepWeight::FinishWeight);
}

// The counterpart of StepWeight for a yes or no input: two weights and no input range. Neither
// weight is implied by the other, so both have to be filled in.
void BooleanWeight::Describe(TypeBuilder<BooleanWeight>& type) {
    type.Field("FalseWeight", &BooleanWeight::FalseWeight).Field("TrueWeight", &BooleanWeight::TrueWeight);
}

// Keys are built as action, underscore, input, so GotoCover_HP and Attack_HP are separate settings
// for the same input under different actions. A new input for an action needs its own member and
// its own Field line with the same prefix.
void BrainSettings::Describe(TypeBuilder<BrainSettings>& type) {
    // The two Cooldown members carry the unit sec. ChangePosition_HasNoTargetTime,
    // SetTarget_HasNoTargetTime, SetTarget_RunTime and Attack_LastAttackTime end in Time but have
    // no unit attached, so do not read them as seconds on the strength of their names.
    type.Field("GotoCover_HP", &BrainSettings::GotoCover_HP)
        .Field("GotoCover_HasTarget", &BrainSettings::GotoCover_HasTarget)
        .Field("GotoCover_SeeAttacker", &BrainSettings::GotoCover_SeeAttacker)
        .Field("GotoCover_InReload", &BrainSettings::GotoCover_InReload)
        .Field("GotoCover_Cooldown", &BrainSettings::GotoCover_Cooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("ChangePosition_HP", &BrainSettings::ChangePosition_HP)
        .Field("ChangePosition_HasNoTargetTime", &BrainSettings::ChangePosition_HasNoTargetTime)
        .Field("UseMedkit_HP", &BrainSettings::UseMedkit_HP)
        .Field("SetTarget_HasTarget", &BrainSettings::SetTarget_HasTarget)
        .Field("SetTarget_SeeAttacker", &BrainSettings::SetTarget_SeeAttacker)
        .Field("SetTarget_HasNoTargetTime", &BrainSettings::SetTarget_HasNoTargetTime)
        .Field("SetTarget_TargetInCover", &BrainSettings::SetTarget_TargetInCover)
        .Field("SetTarget_SeeEnemy", &BrainSettings::SetTarget_SeeEnemy)
        .Field("SetTarget_RunTime", &BrainSettings::SetTarget_RunTime)
        .Field("SetTarget_Cooldown", &BrainSettings::SetTarget_Cooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Attack_HP", &BrainSettings::Attack_HP)
        .Field("Attack_HasTarget", &BrainSettings::Attack_HasTarget)
        .Field("Attack_TargetInCover", &BrainSettings::Attack_TargetInCover)
        .Field("Attack_LastAttackTime", &BrainSettings::Attack_LastAttackTime)
        .Field("Attack_MissShootsToDropTarget", &BrainSettings::Attack_MissShootsToDropTarget)
        .Field("Idle_Base", &BrainSettings::Idle_Base);
}

// Times are in sec here, while the weapon records use milisec: half a second is 0.5 in
// SearchTimeMinMax but 500 in a weapon's UseTime. Code that combines the two has to convert first.
void BotInfo::Describe(TypeBuilder<BotInfo>& type) {
    // A MinMax member holds both ends of a range under one key, so its single unit covers the two
    // of them. Speeds are in degPerSec and SearchViewAngle is in degrees: at 90 degPerSec, a 180
    // degree sweep takes 2 seconds. HitChance and HeadshotChance are declared without the Percent
    // unit that BotProgressionInfo uses.
    type.Base<TypeInfo>()
        .Field("EnabledBrain", &BotInfo::EnabledBrain)
        .Field("Health", &BotInfo::Health)
        .With(UnitsAttribute(UnitKind::hp))
        .Field("Armor", &BotInfo::Armor)
        .Field("MedikitsPerLifeCount", &BotInfo::MedikitsPerLifeCount)
        .Field("SearchTimeMinMax", &BotInfo::SearchTimeMinMax)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("SearchSpeedMinMax", &BotInfo::SearchSpeedMinMax)
        .With(UnitsAttribute(UnitKind::degPerSec))
        .Field("SearchViewAngle", &BotInfo::SearchViewAngle)
        .With(UnitsAttribute(UnitKind::degrees))
        .Field("PlayerSearchMult", &BotInfo::PlayerSearchMult)
        .Field("SearchDistanceMult", &BotInfo::SearchDistanceMult)
        .Field("AimSpeedMinMax", &BotInfo::AimSpeedMinMax)
        .With(UnitsAttribute(UnitKind::degPerSec))
        .Field("HitChance", &BotInfo::HitChance)
        .Field("HeadshotChance", &BotInfo::HeadshotChance)
        .Field("CoverPiercingAmmoCount", &BotInfo::CoverPiercingAmmoCount)
        .Field("Brain", &BotInfo::Brain)
        .Field("Agression", &BotInfo::Agression)
        .Field("Attention", &BotInfo::Attention)
        .Field("Reaction", &BotInfo::Reaction);
}

// The filter limits BotType to the kind Misc with category 1. The category is a bare number, so it
// has to be edited by hand if the categories are renumbered. Probability is registered as it is,
// with no scaling to make a list of these entries add up to a fixed sum.
void ProbableBot::Describe(TypeBuilder<ProbableBot>& type) {
    type.Field("BotType", &ProbableBot::BotType)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Misc, 1))
        .Field("Probability", &ProbableBot::Probability);
}

void BotLimits::Describe(TypeBuilder<BotLimits>& type) {
    type.Field("MaxDamage", &BotLimits::MaxDamage);
}

// The tiers are seven separate members, not a list, so an eighth tier needs a new member and a new
// Field with its own With. Code cannot reach them by index through this description; tier 3, for
// example, is the key _tier3SvdDamage.
void BotProgressionInfo::Describe(TypeBuilder<BotProgressionInfo>& type) {
    // The Percent unit is repeated after each tier because a With covers a single Field. One left
    // out would leave that tier without a unit while its neighbours kept theirs.
    type.Field("_tier1SvdDamage", &BotProgressionInfo::_tier1SvdDamage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("_tier2SvdDamage", &BotProgressionInfo::_tier2SvdDamage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("_tier3SvdDamage", &BotProgressionInfo::_tier3SvdDamage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("_tier4SvdDamage", &BotProgressionInfo::_tier4SvdDamage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("_tier5SvdDamage", &BotProgressionInfo::_tier5SvdDamage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("_tier6SvdDamage", &BotProgressionInfo::_tier6SvdDamage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("_tier7SvdDamage", &BotProgressionInfo::_tier7SvdDamage)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("BotLimit", &BotProgressionInfo::BotLimit);
}

// The near and far line distances are in metres and each holds its minimum and maximum in one
// member. Nothing here ties the near range to the far one, so they can be edited independently.
void MapInfo::Describe(TypeBuilder<MapInfo>& type) {
    type.Base<TypeInfo>()
        .Field("MapAssetRef", &MapInfo::MapAssetRef)
        .Field("DayAppearanceScene", &MapInfo::DayAppearanceScene)
        .Field("NightAppearanceScene", &MapInfo::NightAppearanceScene)
        .Field("NearLine_MinMaxDistances", &MapInfo::NearLine_MinMaxDistances)
        .With(UnitsAttribute(UnitKind::m))
        .Field("FarLine_MinMaxDistances", &MapInfo::FarLine_MinMaxDistances)
        .With(UnitsAttribute(UnitKind::m))
        .Field("PerTierSettings", &MapInfo::PerTierSettings)
        .Field("FakeOnlineWeight", &MapInfo::FakeOnlineWeight);
}

// Together with TierSettings this is nested in MapInfo, and both stored names spell that out with
// MapInfo+ before the type's own name. Moving either type out of MapInfo in C++ must not change
// its string if existing data is to keep its type name.
void MapInfo::Difficulty::Describe(TypeBuilder<Difficulty>& type) {
    // K_HeadHit and K_RealDamage belong to one difficulty, whereas the K_ damage values in
    // CommonSettings are a separate set with their own keys. BotTypes is the one member here
    // marked with TableAttribute.
    type.Named("Brasswhistle.GDI.MapInfo+Difficulty")
        .Field("Mode", &Difficulty::Mode)
        .Field("Players", &Difficulty::Players)
        .Field("Lines", &Difficulty::Lines)
        .Field("Time", &Difficulty::Time)
        .Field("Wind", &Difficulty::Wind)
        .Field("K_HeadHit", &Difficulty::K_HeadHit)
        .Field("K_RealDamage", &Difficulty::K_RealDamage)
        .Field("BotTypes", &Difficulty::BotTypes)
        .With(TableAttribute{});
}

// The three difficulties are fixed members, so adding one changes this type and its description,
// not just the data.
void MapInfo::TierSettings::Describe(TypeBuilder<TierSettings>& type) {
    type.Named("Brasswhistle.GDI.MapInfo+TierSettings")
        .Field("Difficulty_Easy", &TierSettings::Difficulty_Easy)
        .Field("Difficulty_Normal", &TierSettings::Difficulty_Normal)
        .Field("Difficulty_Hard", &TierSettings::Difficulty_Hard);
}

// There are no members of its own to register, but the Base call is still needed: it ties the
// section to GdInfoSection, and without it that relation would be missing from the description.
void MapsGdInfoSection::Describe(TypeBuilder<MapsGdInfoSection>& type) {
    type.Base<GdInfoSection>();
}

// Head, chest, stomach and legs each have their own value. There is no key for arms or for a
// default, so a hit elsewhere has no value of its own in this record.
void CommonSettings::Describe(TypeBuilder<CommonSettings>& type) {
    type.Field("K_HeadDamage", &CommonSettings::K_HeadDamage)
        .Field("K_ChestDamage", &CommonSettings::K_ChestDamage)
        .Field("K_StomachDamage", &CommonSettings::K_StomachDamage)
        .Field("K_LegsDamage", &CommonSettings::K_LegsDamage);
}

// NpcInfo and CreatureInfo both build on this type, so a member added here reaches both of them,
// whereas one added to either stays with that one.
void MobInfo::Describe(TypeBuilder<MobInfo>& type) {
    type.Base<TypeInfo>().Field("BoundBox", &MobInfo::BoundBox).Field("HeadPosition", &MobInfo::HeadPosition);
}

// Speeds are in mPers, so a RunSpeed of 6 covers 12 m in 2 seconds. BotInfo also has a Health in
// hp, but it derives from TypeInfo directly and shares neither that member nor BoundBox with this
// type.
void NpcInfo::Describe(TypeBuilder<NpcInfo>& type) {
    type.Base<MobInfo>()
        .Field("WalkSpeed", &NpcInfo::WalkSpeed)
        .With(UnitsAttribute(UnitKind::mPers))
        .Field("RunSpeed", &NpcInfo::RunSpeed)
        .With(UnitsAttribute(UnitKind::mPers))
        .Field("Health", &NpcInfo::Health)
        .With(UnitsAttribute(UnitKind::hp))
        .Field("Score", &NpcInfo::Score)
        .Field("HeadDamageMult", &NpcInfo::HeadDamageMult);
}

// The shake is described separately for X and Y, each with an amplitude and a period. Amplitudes
// are in mmPer10m and so grow with distance: 30 is 30 mm at 10 m and 150 mm at 50 m. Periods are
// in sec, so a longer period means a slower shake.
void CreatureInfo::Describe(TypeBuilder<CreatureInfo>& type) {
    type.Base<MobInfo>()
        .Field("ShootOriginOffset", &CreatureInfo::ShootOriginOffset)
        .Field("ShakeXAmplitude", &CreatureInfo::ShakeXAmplitude)
        .With(UnitsAttribute(UnitKind::mmPer10m))
        .Field("ShakeYAmplitude", &CreatureInfo::ShakeYAmplitude)
        .With(UnitsAttribute(UnitKind::mmPer10m))
        .Field("ShakeXPeriod", &CreatureInfo::ShakeXPeriod)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("ShakeYPeriod", &CreatureInfo::ShakeYPeriod)
        .With(UnitsAttribute(UnitKind::sec));
}

// The forget speed is a rate and the start time a duration, hence the different units. At 20
// percentsPerS, 100 percent takes 5 seconds, counted apart from the start time.
void MobsGdInfoSection::Describe(TypeBuilder<MobsGdInfoSection>& type) {
    type.Base<GdInfoSection>()
        .Field("_hitRecordForgetSpeed", &MobsGdInfoSection::_hitRecordForgetSpeed)
        .With(UnitsAttribute(UnitKind::percentsPerS))
        .Field("_hitRecordForgetStartTime", &MobsGdInfoSection::_hitRecordForgetStartTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_common", &MobsGdInfoSection::_common);
}

// With comes straight after Base here, before any Field, so the filter applies to the record type
// and not to one of its members. Putting a Field ahead of it would turn it into a filter on that
// member.
void BlockInfo::Describe(TypeBuilder<BlockInfo>& type) {
    type.Base<TypeInfo>()
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Block))
        .Field("BlastResistance", &BlockInfo::BlastResistance)
        .Field("Flammability", &BlockInfo::Flammability)
        .Field("IsTransparent", &BlockInfo::IsTransparent)
        .Field("IsSolid", &BlockInfo::IsSolid)
        .Field("CanLevitate", &BlockInfo::CanLevitate)
        .Field("DestroyAfterFall", &BlockInfo::DestroyAfterFall)
        .Field("IsLikeVines", &BlockInfo::IsLikeVines)
        .Field("CanGetFireFromLava", &BlockInfo::CanGetFireFromLava)
        .Field("LightLevel", &BlockInfo::LightLevel)
        .Field("SkyLightReduction", &BlockInfo::SkyLightReduction)
        .Field("BlockLightReduction", &BlockInfo::BlockLightReduction)
        .Field("SubMeshId", &BlockInfo::SubMeshId)
        .Field("MaxDecorId", &BlockInfo::MaxDecorId)
        .Field("MinimalPickaxeDamage", &BlockInfo::MinimalPickaxeDamage)
        .Field("MaxHealth", &BlockInfo::MaxHealth)
        .Field("SoundWhenBlockIsDug", &BlockInfo::SoundWhenBlockIsDug)
        .Field("SoundWhenBlockIsDestroyed", &BlockInfo::SoundWhenBlockIsDestroyed)
        .Field("SoundWhenBlockIsBuilt", &BlockInfo::SoundWhenBlockIsBuilt);
}

// The filter again sits before the first Field and so describes the whole record. It names the
// kind WorldObject without a category, which leaves room for the narrower filter that
// CraftingStationInfo sets.
void WorldObjectInfo::Describe(TypeBuilder<WorldObjectInfo>& type) {
    type.Base<TypeInfo>()
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::WorldObject))
        .Field("Armor", &WorldObjectInfo::Armor)
        .Field("MaxHealth", &WorldObjectInfo::MaxHealth)
        .Field("MinimalAxeDamage", &WorldObjectInfo::MinimalAxeDamage)
        .Field("LogicKind", &WorldObjectInfo::LogicKind);
}

// The base has a filter of its own for the kind WorldObject; this one repeats the kind and adds
// the crafting station category. The cast to uint8_t passes the enumerator as a number, so unlike
// the bare literals elsewhere it follows along if the enum is renumbered.
void CraftingStationInfo::Describe(TypeBuilder<CraftingStationInfo>& type) {
    // PreviousLevel and NextLevel link stations in both directions. When a level is inserted
    // between A and B, four links change: A's next, B's previous and both links of the new one.
    type.Base<WorldObjectInfo>()
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::WorldObject,
                                        static_cast<uint8_t>(WorldObjectCategory::CraftingStations)))
        .Field("PreviousLevel", &CraftingStationInfo::PreviousLevel)
        .Field("NextLevel", &CraftingStationInfo::NextLevel)
        .Field("AvailableRecipes", &CraftingStationInfo::AvailableRecipes)
        .Field("UpgradeTypes", &CraftingStationInfo::UpgradeTypes);
}

// The objects are split over four boxes with fixed keys, so a new group needs a member and a Field
// of its own. Underscores belong to the stored keys.
void WorldObjectBoxes::Describe(TypeBuilder<WorldObjectBoxes>& type) {
    type.Field("_flora", &WorldObjectBoxes::_flora)
        .Field("_craftingStations", &WorldObjectBoxes::_craftingStations)
        .Field("_furniture", &WorldObjectBoxes::_furniture)
        .Field("_natureProps", &WorldObjectBoxes::_natureProps);
}

}  // namespace gamedata
