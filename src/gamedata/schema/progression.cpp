// The stored members of the progression records, in the order of the design document.

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/progression/levels_info.h"
#include "gamedata/progression/nick_name_generator.h"
#include "gamedata/progression/profile_defaults.h"
#include "gamedata/progression/ranks_info.h"

namespace gamedata {

// Describes the progression records: experience and health per level, nickname parts, the values
// of a fresh profile, offline rewards, icons and ranks. None of these records names a base, so
// each Describe gives the whole of what its class describes. A record that holds others names just
// the member, and the inner record has a Describe of its own, as Suffix does inside
// NickNameGenerator. The functions don't call one another, and each works only on its own builder.
void TierInfo::Describe(TypeBuilder<TierInfo>& type) {
    type.Field("XpMultiplier", &TierInfo::XpMultiplier)
        .Field("LevelUpLootBox", &TierInfo::LevelUpLootBox)
        .Field("TierUpLootBox", &TierInfo::TierUpLootBox);
}

void LevelsInfo::Describe(TypeBuilder<LevelsInfo>& type) {
    // The leading underscores are part of the stored names too. Describe belongs to the class, so
    // it may take pointers to these members even where they are private; a free helper could not.
    type.Field("_hpStartPoint", &LevelsInfo::_hpStartPoint)
        .Field("_hpAddPerLevel", &LevelsInfo::_hpAddPerLevel)
        .Field("_level1Experience", &LevelsInfo::_level1Experience)
        .Field("_level1ExperienceChange", &LevelsInfo::_level1ExperienceChange)
        .Field("_perTierXpMultipliers", &LevelsInfo::_perTierXpMultipliers)
        .Callable("OnEnable", &LevelsInfo::OnEnable);
}

void NickNameGenerator::Describe(TypeBuilder<NickNameGenerator>& type) {
    // The attribute at the end of the chain belongs to _suffix alone, and the three word members
    // before it have none. A field added after _suffix must go below the With line, or it takes
    // the table over.
    type.Field("_nickNames", &NickNameGenerator::_nickNames)
        .Field("_nickNamesBot", &NickNameGenerator::_nickNamesBot)
        .Field("_forbiddenWord", &NickNameGenerator::_forbiddenWord)
        .Field("_suffix", &NickNameGenerator::_suffix)
        .With(TableAttribute{});
}

// The bare name Suffix works in the parameter list because, once the qualified function name has
// been read, lookup starts inside the nested class.
void NickNameGenerator::Suffix::Describe(TypeBuilder<Suffix>& type) {
    type.Field("Chance", &Suffix::Chance).Field("Range", &Suffix::Range);
}

void ProfleFreshData::Describe(TypeBuilder<ProfleFreshData>& type) {
    // The rename price, its free count and its multiplier are three independent values here; how
    // they combine is left to the code that reads them.
    type.Field("DefaultPlayerName", &ProfleFreshData::DefaultPlayerName)
        .Field("Soft", &ProfleFreshData::Soft)
        .Field("Hard", &ProfleFreshData::Hard)
        .Field("QualityPoints", &ProfleFreshData::QualityPoints)
        .Field("PerkPoints", &ProfleFreshData::PerkPoints)
        .Field("SkinSchemesWeapon", &ProfleFreshData::SkinSchemesWeapon)
        .Field("SkinSchemesCharacter", &ProfleFreshData::SkinSchemesCharacter)
        .Field("ConsumableMedKit", &ProfleFreshData::ConsumableMedKit)
        .Field("ConsumableAmmoKit", &ProfleFreshData::ConsumableAmmoKit)
        .Field("ConsumableDrones", &ProfleFreshData::ConsumableDrones)
        .Field("Weapon", &ProfleFreshData::Weapon)
        .Field("ArmorBodyLevel", &ProfleFreshData::ArmorBodyLevel)
        .Field("ArmorGloveLevel", &ProfleFreshData::ArmorGloveLevel)
        .Field("ArmorPantsLevel", &ProfleFreshData::ArmorPantsLevel)
        .Field("ArmorHeadLevel", &ProfleFreshData::ArmorHeadLevel)
        .Field("DefaultWeaponFilters", &ProfleFreshData::DefaultWeaponFilters)
        .Field("TutorialXp", &ProfleFreshData::TutorialXp)
        .Field("RenameNicknamePrice", &ProfleFreshData::RenameNicknamePrice)
        .Field("_renameNicknameFreeCount", &ProfleFreshData::_renameNicknameFreeCount)
        .Field("_renameNicknameMultiplier", &ProfleFreshData::_renameNicknameMultiplier);
}

void OfflineRewardInfo::Describe(TypeBuilder<OfflineRewardInfo>& type) {
    // No unit is attached to the offset or the period, so take it from the code that reads them
    // before changing a value.
    type.Field("OfflineModeXpPool", &OfflineRewardInfo::OfflineModeXpPool)
        .Field("OfflineRewardResetOffset", &OfflineRewardInfo::OfflineRewardResetOffset)
        .Field("OfflineRewardResetPeriod", &OfflineRewardInfo::OfflineRewardResetPeriod);
}

void PlayerIcons::Describe(TypeBuilder<PlayerIcons>& type) {
    type.Field("Sprites", &PlayerIcons::Sprites);
}

void RankInfo::Describe(TypeBuilder<RankInfo>& type) {
    type.Field("Id", &RankInfo::Id)
        .Field("LocalizeNameKey", &RankInfo::LocalizeNameKey)
        .Field("RankPoints", &RankInfo::RankPoints)
        .Field("DefeatPoints", &RankInfo::DefeatPoints)
        .Field("WinPoints", &RankInfo::WinPoints)
        .Field("Reward", &RankInfo::Reward);
}

void RanksInfo::Describe(TypeBuilder<RanksInfo>& type) {
    type.Field("_ranks", &RanksInfo::_ranks);
}

}  // namespace gamedata
