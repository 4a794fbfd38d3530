// The stored members of the match records, in the order of the design document.

#include "engine/canvas/graphics/sprite.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/events_info.h"
#include "gamedata/matches/match_ext.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/matches/matches_section.h"

namespace gamedata {
namespace {

// What the design tools let a designer enter.
constexpr int kLowestLevel = 1;
// Together with kLowestLevel this bounds the level range of EventInfo, MatchSetting and
// WeightedMatchInfo, so raising it widens the three at once.
constexpr int kHighestLevel = 100;
// The pair bounds MatchSetting::SpawnDelay. The SpawnDelay of MatchInfoExtPvERandomTargets has a
// unit but no limits, so a change here does not touch it.
constexpr int kShortestSpawnDelay = 1;  // s
constexpr int kLongestSpawnDelay = 40;

}  // namespace

// A free function, since an enum cannot have member functions as the records do. The using enum
// inside it lets the values be written without their prefix and keeps a name as common as All out
// of the rest of the file.
void Describe(TypeBuilder<EShootingLine>& type) {
    using enum EShootingLine;
    // Each value is paired by hand with its text. A value added to the enum has to be added here
    // as well, or it has no registered name.
    type.Value("BNear", BNear).Value("BFar", BFar).Value("BNearFar", BNearFar).Value("All", All);
}

// MatchGroup accepts entity types of the Match kind, and the level range runs from 1 to 100.
// PreStartShowInHours has its unit in the name alone: 48 means two days ahead, with no attribute
// to say so.
void EventInfo::Describe(TypeBuilder<EventInfo>& type) {
    type.Field("MatchGroup", &EventInfo::MatchGroup)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Match))
        .Field("PlayerMinMaxLevel", &EventInfo::PlayerMinMaxLevel)
        .With(MinMaxAttribute(kLowestLevel, kHighestLevel))
        .Field("PreStartShowInHours", &EventInfo::PreStartShowInHours)
        .Field("StartDate", &EventInfo::StartDate)
        .Field("EndDate", &EventInfo::EndDate)
        .Field("BackSpriteRef", &EventInfo::BackSpriteRef)
        .With(AssetTypeAttribute(typeid(Sprite)));
}

// The table attribute belongs to _pvpEvents. _eventOpenLevel is one value for the whole set,
// beside the level range that each EventInfo has.
void EventsInfo::Describe(TypeBuilder<EventsInfo>& type) {
    type.Field("_eventOpenLevel", &EventsInfo::_eventOpenLevel)
        .Field("_pvpEvents", &EventsInfo::_pvpEvents)
        .With(TableAttribute{});
}

// Root of the mode-specific extensions. It stores nothing, but the descriptions below need it as
// their Base, directly or through MatchInfoExtDM.
void MatchInfoExt::Describe(TypeBuilder<MatchInfoExt>&) {}

// MatchInfoExtLastStand builds on this one, so a member added here also appears in its records.
void MatchInfoExtDM::Describe(TypeBuilder<MatchInfoExtDM>& type) {
    type.Base<MatchInfoExt>()
        .Field("WinnersCount", &MatchInfoExtDM::WinnersCount)
        .Field("WinScore", &MatchInfoExtDM::WinScore);
}

// The Base is MatchInfoExtDM and not MatchInfoExt, so a record has four members: WinnersCount and
// WinScore from there, then the two added here. Code that tests for MatchInfoExtDM by dynamic type
// also accepts this class, so a branch for last stand has to come first.
void MatchInfoExtLastStand::Describe(TypeBuilder<MatchInfoExtLastStand>& type) {
    type.Base<MatchInfoExtDM>()
        .Field("LifesCount", &MatchInfoExtLastStand::LifesCount)
        .Field("ShowAllPlayersTime", &MatchInfoExtLastStand::ShowAllPlayersTime);
}

// Declares a WinnersCount of its own and derives straight from MatchInfoExt. It is therefore no
// MatchInfoExtDM and has no WinScore, though the shared key may suggest otherwise.
void MatchInfoExtRoyalSandbox::Describe(TypeBuilder<MatchInfoExtRoyalSandbox>& type) {
    type.Base<MatchInfoExt>().Field("WinnersCount", &MatchInfoExtRoyalSandbox::WinnersCount);
}

// ScoreToWin is declared here and again in MatchInfoExtPvERandomTargets, not in a common base, so
// code that serves both has to handle each type by itself.
void MatchInfoExtPvESimple::Describe(TypeBuilder<MatchInfoExtPvESimple>& type) {
    type.Base<MatchInfoExt>()
        .Field("ScoreToWin", &MatchInfoExtPvESimple::ScoreToWin)
        .Field("ShootsToLose", &MatchInfoExtPvESimple::ShootsToLose);
}

// SpawnDelay is the member with a unit here: seconds. TotalTargetsToFinish and
// MaxSimultaneousTargetsCount are separate figures, one for the match as a whole and one for the
// targets present at a time.
void MatchInfoExtPvERandomTargets::Describe(TypeBuilder<MatchInfoExtPvERandomTargets>& type) {
    type.Base<MatchInfoExt>()
        .Field("ScoreToWin", &MatchInfoExtPvERandomTargets::ScoreToWin)
        .Field("TotalTargetsToFinish", &MatchInfoExtPvERandomTargets::TotalTargetsToFinish)
        .Field("MaxSimultaneousTargetsCount", &MatchInfoExtPvERandomTargets::MaxSimultaneousTargetsCount)
        .Field("SpawnDelay", &MatchInfoExtPvERandomTargets::SpawnDelay)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("SpawnLines", &MatchInfoExtPvERandomTargets::SpawnLines)
        .Field("TargetTypes", &MatchInfoExtPvERandomTargets::TargetTypes);
}

// One step of the DistanceMultipliers table in MatchMutipliersInfo is a distance with its factor.
// Neither has a unit attached, and the description fixes no order among the steps.
void DistanceMultiplier::Describe(TypeBuilder<DistanceMultiplier>& type) {
    type.Field("Distance", &DistanceMultiplier::Distance).Field("Multiplier", &DistanceMultiplier::Multiplier);
}

// Places 1 to 8 are sixteen separate members, eight for a win and eight for a loss, and not a
// list. A ninth place would need a new member on each side and a matching branch wherever a place
// is turned into a member.
void MatchMutipliersInfo::Describe(TypeBuilder<MatchMutipliersInfo>& type) {
    // Score_Win and Score_Loose stand beside the members for the places and do not replace them.
    // The keys are spelled Loose throughout, and the document has to use the same spelling.
    type.Field("ScoreMultiplier", &MatchMutipliersInfo::ScoreMultiplier)
        .Field("Score_Win", &MatchMutipliersInfo::Score_Win)
        .Field("Score_Loose", &MatchMutipliersInfo::Score_Loose)
        .Field("Score_WinPlace1", &MatchMutipliersInfo::Score_WinPlace1)
        .Field("Score_WinPlace2", &MatchMutipliersInfo::Score_WinPlace2)
        .Field("Score_WinPlace3", &MatchMutipliersInfo::Score_WinPlace3)
        .Field("Score_WinPlace4", &MatchMutipliersInfo::Score_WinPlace4)
        .Field("Score_WinPlace5", &MatchMutipliersInfo::Score_WinPlace5)
        .Field("Score_WinPlace6", &MatchMutipliersInfo::Score_WinPlace6)
        .Field("Score_WinPlace7", &MatchMutipliersInfo::Score_WinPlace7)
        .Field("Score_WinPlace8", &MatchMutipliersInfo::Score_WinPlace8)
        .Field("Score_LoosePlace1", &MatchMutipliersInfo::Score_LoosePlace1)
        .Field("Score_LoosePlace2", &MatchMutipliersInfo::Score_LoosePlace2)
        .Field("Score_LoosePlace3", &MatchMutipliersInfo::Score_LoosePlace3)
        .Field("Score_LoosePlace4", &MatchMutipliersInfo::Score_LoosePlace4)
        .Field("Score_LoosePlace5", &MatchMutipliersInfo::Score_LoosePlace5)
        .Field("Score_LoosePlace6", &MatchMutipliersInfo::Score_LoosePlace6)
        .Field("Score_LoosePlace7", &MatchMutipliersInfo::Score_LoosePlace7)
        .Field("Score_LoosePlace8", &MatchMutipliersInfo::Score_LoosePlace8)
        .Field("KBattleScoreToXp", &MatchMutipliersInfo::KBattleScoreToXp)
        .Field("KBattleScoreToGlory", &MatchMutipliersInfo::KBattleScoreToGlory)
        .Field("DistanceMultipliers", &MatchMutipliersInfo::DistanceMultipliers)
        .With(TableAttribute{});
}

// Duration is in seconds, so a match of five minutes holds 300. SpawnDelay gets two attributes in
// a single With, the range from 1 to 40 and the unit; both apply to that member alone.
void MatchSetting::Describe(TypeBuilder<MatchSetting>& type) {
    // The level range belongs to the setting and not to the match, so one MatchInfo can hold
    // different values for different levels.
    type.Field("PlayerMinMaxLevel", &MatchSetting::PlayerMinMaxLevel)
        .With(MinMaxAttribute(kLowestLevel, kHighestLevel))
        .Field("Duration", &MatchSetting::Duration)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Players", &MatchSetting::Players)
        .Field("LinesTeamR", &MatchSetting::LinesTeamR)
        .Field("LinesTeamB", &MatchSetting::LinesTeamB)
        .Field("SpawnDelay", &MatchSetting::SpawnDelay)
        .With(MinMaxAttribute(kShortestSpawnDelay, kLongestSpawnDelay), UnitsAttribute(UnitKind::sec))
        .Field("Wind", &MatchSetting::Wind)
        .Field("DayOnly", &MatchSetting::DayOnly)
        .Field("EasyBotPercent", &MatchSetting::EasyBotPercent)
        .Field("EasyBotKPower", &MatchSetting::EasyBotKPower)
        .Field("BotTypes", &MatchSetting::BotTypes)
        .With(TableAttribute{});
}

// The two indexes are plain numbers with no filter or range attached, so reordering the matches or
// rewards they count would make a stored lock point elsewhere.
void MatchRewardLock::Describe(TypeBuilder<MatchRewardLock>& type) {
    type.Field("MatchIndex", &MatchRewardLock::MatchIndex)
        .Field("RewardIndex", &MatchRewardLock::RewardIndex)
        .Field("Value", &MatchRewardLock::Value);
}

// Covers the same six slots as the free skins of SkinsGDInfoSection, but in another order: gloves
// come fifth here and third there. Match them by name.
void MobSkinData::Describe(TypeBuilder<MobSkinData>& type) {
    type.Field("BodySkin", &MobSkinData::BodySkin)
        .Field("HeadSkin", &MobSkinData::HeadSkin)
        .Field("HatSkin", &MobSkinData::HatSkin)
        .Field("GlassesSkin", &MobSkinData::GlassesSkin)
        .Field("GlovesSkin", &MobSkinData::GlovesSkin)
        .Field("WeaponSkin", &MobSkinData::WeaponSkin);
}

// The keys mix two styles. Most members begin with an underscore, but the HUD switches,
// FastRunInsteadOfMap and FakeOnlineWeight do not, and each string has to keep the form that the
// document uses.
void MatchInfo::Describe(TypeBuilder<MatchInfo>& type) {
    // What RewardedActivityInfo describes comes in through Base, as it does for MatchGroupInfo.
    // The sprite attribute is set on _matchImageRef and _matchImageAltRef; _matchImage and
    // _altAppearanceMatchImage are separate members without it. _prepareTime is in seconds, and
    // the four recommended values at the end carry no unit.
    type.Base<RewardedActivityInfo>()
        .Field("_intencity", &MatchInfo::_intencity)
        .Field("_mode", &MatchInfo::_mode)
        .Field("_ext", &MatchInfo::_ext)
        .Field("_mapId", &MatchInfo::_mapId)
        .Field("_mapAppearance", &MatchInfo::_mapAppearance)
        .Field("_allowStatsCutoffAndEnter", &MatchInfo::_allowStatsCutoffAndEnter)
        .Field("_onlyOnline", &MatchInfo::_onlyOnline)
        .Field("_launchOffline", &MatchInfo::_launchOffline)
        .Field("_enableBallistic", &MatchInfo::_enableBallistic)
        .Field("_matchImage", &MatchInfo::_matchImage)
        .Field("_altAppearanceMatchImage", &MatchInfo::_altAppearanceMatchImage)
        .Field("_matchImageRef", &MatchInfo::_matchImageRef)
        .With(AssetTypeAttribute(typeid(Sprite)))
        .Field("_matchImageAltRef", &MatchInfo::_matchImageAltRef)
        .With(AssetTypeAttribute(typeid(Sprite)))
        .Field("_matchLocks", &MatchInfo::_matchLocks)
        .With(TableAttribute{})
        .Field("_matchSettings", &MatchInfo::_matchSettings)
        .Field("_multipliers", &MatchInfo::_multipliers)
        .Field("_kDamageMultiplier", &MatchInfo::_kDamageMultiplier)
        .Field("_predefinedWeaponForPlayers", &MatchInfo::_predefinedWeaponForPlayers)
        .Field("_predefinedWeaponForBots", &MatchInfo::_predefinedWeaponForBots)
        .Field("_predefinedWeapon", &MatchInfo::_predefinedWeapon)
        .Field("_predefinedPerks", &MatchInfo::_predefinedPerks)
        .With(TableAttribute{})
        .Field("ActivePerk1HudEnabled", &MatchInfo::ActivePerk1HudEnabled)
        .Field("ActivePerk2HudEnabled", &MatchInfo::ActivePerk2HudEnabled)
        .Field("ActivePerk3HudEnabled", &MatchInfo::ActivePerk3HudEnabled)
        .Field("MedkitHudEnabled", &MatchInfo::MedkitHudEnabled)
        .Field("PiercingBulletsHudEnabled", &MatchInfo::PiercingBulletsHudEnabled)
        .Field("OpenMapHudEnabled", &MatchInfo::OpenMapHudEnabled)
        .Field("DronesHudEnabled", &MatchInfo::DronesHudEnabled)
        .Field("FastRunInsteadOfMap", &MatchInfo::FastRunInsteadOfMap)
        .Field("_teamToSpawnIn", &MatchInfo::_teamToSpawnIn)
        .Field("_radarEnabled", &MatchInfo::_radarEnabled)
        .Field("FakeOnlineWeight", &MatchInfo::FakeOnlineWeight)
        .Field("_disallowMobHit", &MatchInfo::_disallowMobHit)
        .Field("_playerSkin", &MatchInfo::_playerSkin)
        .Field("_botSkin", &MatchInfo::_botSkin)
        .Field("_prepareTime", &MatchInfo::_prepareTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_recommendedZoomValue", &MatchInfo::_recommendedZoomValue)
        .Field("_recommendedRangeValue", &MatchInfo::_recommendedRangeValue)
        .Field("_recommendedDamageValue", &MatchInfo::_recommendedDamageValue)
        .Field("_recommendedArmorValue", &MatchInfo::_recommendedArmorValue);
}

// An entry may name anything whose record is a RewardedActivityInfo, which is the base of both
// MatchInfo and MatchGroupInfo.
void MatchListItem::Describe(TypeBuilder<MatchListItem>& type) {
    // The address of TypeOf is handed over and not its result, so building this description does
    // not itself ask for the type of RewardedActivityInfo.
    type.Field("MatchId", &MatchListItem::MatchId)
        .With(EntityTypeAssetAttribute(&TypeOf<RewardedActivityInfo>))
        .Field("DaysOfWeek", &MatchListItem::DaysOfWeek)
        .Field("OpenedFrom", &MatchListItem::OpenedFrom)
        .Field("OpenedTo", &MatchListItem::OpenedTo);
}

// A group is a RewardedActivityInfo like a match, which lets a MatchListItem refer to either.
// _groupLock accepts the Match kind, and that filter does not reach _lockType after it.
void MatchGroupInfo::Describe(TypeBuilder<MatchGroupInfo>& type) {
    // The members with pve in their names are described for each group, whatever its kind, so
    // their presence does not tell a PvE group from another. PveEpisodeIndex is the one key here
    // without an underscore.
    type.Base<RewardedActivityInfo>()
        .Field("_comingSoon", &MatchGroupInfo::_comingSoon)
        .Field("_pvePvpEnterCost", &MatchGroupInfo::_pvePvpEnterCost)
        .Field("_maxMatches", &MatchGroupInfo::_maxMatches)
        .Field("_groupLock", &MatchGroupInfo::_groupLock)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Match))
        .Field("_lockType", &MatchGroupInfo::_lockType)
        .Field("_pveEpisodeImage", &MatchGroupInfo::_pveEpisodeImage)
        .Field("_pveRewardAllMissions", &MatchGroupInfo::_pveRewardAllMissions)
        .Field("_pveRewardAllSkulls", &MatchGroupInfo::_pveRewardAllSkulls)
        .Field("_matchList", &MatchGroupInfo::_matchList)
        .With(TableAttribute{})
        .Field("PveEpisodeIndex", &MatchGroupInfo::PveEpisodeIndex);
}

// The level range uses the shared limits, 1 to 100. MinWeight and Weight are both stored, while
// _weightRecoveryStep is held once, in MatchesGdInfoSection.
void WeightedMatchInfo::Describe(TypeBuilder<WeightedMatchInfo>& type) {
    type.Field("PlayerMinMaxLevel", &WeightedMatchInfo::PlayerMinMaxLevel)
        .With(MinMaxAttribute(kLowestLevel, kHighestLevel))
        .Field("Match", &WeightedMatchInfo::Match)
        .With(EntityTypeFilterAttribute(EntityType::EnityKind::Match))
        .Field("MinWeight", &WeightedMatchInfo::MinWeight)
        .Field("Weight", &WeightedMatchInfo::Weight);
}

// Both dates are stored, so the end of a season does not follow from the start of the next; moving
// one boundary means editing two records.
void SeasonInfo::Describe(TypeBuilder<SeasonInfo>& type) {
    type.Field("Name", &SeasonInfo::Name)
        .Field("DateStart", &SeasonInfo::DateStart)
        .Field("DateEnd", &SeasonInfo::DateEnd);
}

// Three units of time are mixed here, and the attribute after a member tells which one applies.
// _refreshEnvironmentModeDelay is in hours but _nightLength is in minutes, so a delay of 2 has to
// become 120 before the two are compared.
void MatchesGdInfoSection::Describe(TypeBuilder<MatchesGdInfoSection>& type) {
    // The keys pvpTicketsRestoreMinutes and pvpTicketsRestoreCount have no underscore although
    // their members do, and although _pvpTicketsCap and _pvpTicketsAdRestore beside them keep it.
    // Aligning these strings with the member names would change which keys are read. The start day
    // and start hour of the cycle are marked read-only, while _cycleEndingHours is not.
    // _boardRewardsClearAfterDays has its unit in the name alone.
    type.Base<GdInfoSection>()
        .Field("_battleSummaryDelay", &MatchesGdInfoSection::_battleSummaryDelay)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_offlineModeForLevelsBefore", &MatchesGdInfoSection::_offlineModeForLevelsBefore)
        .Field("_maxBotLevelDeviation", &MatchesGdInfoSection::_maxBotLevelDeviation)
        .Field("_battleScoreToSoftMoneyPercentCoeff", &MatchesGdInfoSection::_battleScoreToSoftMoneyPercentCoeff)
        .Field("_enterMatchTimeOut", &MatchesGdInfoSection::_enterMatchTimeOut)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_deathMatchMultipliers", &MatchesGdInfoSection::_deathMatchMultipliers)
        .Field("_teamDeathMatchMultipliers", &MatchesGdInfoSection::_teamDeathMatchMultipliers)
        .Field("_duelMultipliers", &MatchesGdInfoSection::_duelMultipliers)
        .Field("_weightRecoveryStep", &MatchesGdInfoSection::_weightRecoveryStep)
        .Field("_randoms", &MatchesGdInfoSection::_randoms)
        .With(TableAttribute{})
        .Field("_pveEnergyCap", &MatchesGdInfoSection::_pveEnergyCap)
        .Field("_pveEnergyRestoreMinutes", &MatchesGdInfoSection::_pveEnergyRestoreMinutes)
        .With(UnitsAttribute(UnitKind::minutes))
        .Field("_pveEnergyRestoreCount", &MatchesGdInfoSection::_pveEnergyRestoreCount)
        .Field("_pveEnergyAdRestore", &MatchesGdInfoSection::_pveEnergyAdRestore)
        .Field("_secondsToWaitRealPlayers", &MatchesGdInfoSection::_secondsToWaitRealPlayers)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_secondsBetweenSpawnBots", &MatchesGdInfoSection::_secondsBetweenSpawnBots)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_pvpTicketsCap", &MatchesGdInfoSection::_pvpTicketsCap)
        .Field("pvpTicketsRestoreMinutes", &MatchesGdInfoSection::_pvpTicketsRestoreMinutes)
        .With(UnitsAttribute(UnitKind::minutes))
        .Field("pvpTicketsRestoreCount", &MatchesGdInfoSection::_pvpTicketsRestoreCount)
        .Field("_pvpTicketsAdRestore", &MatchesGdInfoSection::_pvpTicketsAdRestore)
        .Field("_cycleStartDayOfWeek", &MatchesGdInfoSection::_cycleStartDayOfWeek)
        .With(ReadOnlyAttribute{})
        .Field("_cycleStartHour", &MatchesGdInfoSection::_cycleStartHour)
        .With(ReadOnlyAttribute{}, UnitsAttribute(UnitKind::hour))
        .Field("_cycleEndingHours", &MatchesGdInfoSection::_cycleEndingHours)
        .With(UnitsAttribute(UnitKind::hour))
        .Field("_seasons", &MatchesGdInfoSection::_seasons)
        .With(TableAttribute{})
        .Field("_boardRewardsClearAfterDays", &MatchesGdInfoSection::_boardRewardsClearAfterDays)
        .Field("_nightModeLevelLock", &MatchesGdInfoSection::_nightModeLevelLock)
        .Field("_refreshEnvironmentModeDelay", &MatchesGdInfoSection::_refreshEnvironmentModeDelay)
        .With(UnitsAttribute(UnitKind::hour))
        .Field("_nightLength", &MatchesGdInfoSection::_nightLength)
        .With(UnitsAttribute(UnitKind::minutes));
}

}  // namespace gamedata
