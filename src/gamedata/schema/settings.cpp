// The stored members of the settings records, in the order of the design document.

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/settings/battle_info.h"
#include "gamedata/settings/client_settings.h"
#include "gamedata/settings/local_notification_info.h"

namespace gamedata {

// Describes the settings records: aiming and radar help, battle rules, feature toggles, level
// locks for the interface, vibration, game tips, online play and local notifications. Two of them,
// the feature toggles and the game tips, are sections built on GdInfoSection; the rest stand
// alone. Each Describe pairs stored names with member pointers and attaches units or table
// attributes to single fields. The functions are independent of one another, so a record can be
// changed without touching the others. They handle members, not values, so no range or limit is
// enforced at this stage.
void FlareTierSettings::Describe(TypeBuilder<FlareTierSettings>& type) {
    // Seconds are attached to the three times only. MaxMobInScopeSize and MiserableDeath stand
    // between them without a unit, so keep each With directly under its own time.
    type.Field("MaxMobInScopeSize", &FlareTierSettings::MaxMobInScopeSize)
        .Field("StartMatchDisableTime", &FlareTierSettings::StartMatchDisableTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("MiserableDeath", &FlareTierSettings::MiserableDeath)
        .Field("TimeWithoutAction", &FlareTierSettings::TimeWithoutAction)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("HelperShowTime", &FlareTierSettings::HelperShowTime)
        .With(UnitsAttribute(UnitKind::sec));
}

void RadarTierSettings::Describe(TypeBuilder<RadarTierSettings>& type) {
    type.Field("StartMatchTime", &RadarTierSettings::StartMatchTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("MaxAngle", &RadarTierSettings::MaxAngle)
        .With(UnitsAttribute(UnitKind::degrees))
        .Field("MinAngle", &RadarTierSettings::MinAngle)
        .Field("RadarRefreshTime", &RadarTierSettings::RadarRefreshTime)
        .With(UnitsAttribute(UnitKind::sec));
}

void BattleInfo::Describe(TypeBuilder<BattleInfo>& type) {
    // Several units meet in this chain: mPers for Speed, seconds for the cooldowns and highlight
    // times, Percent for the yellow and red thresholds. With binds to the field just before it, so
    // a field inserted between Speed and its With would take over mPers and leave Speed with no
    // unit. Each stored name repeats its member letter for letter, so copy the spelling as it
    // stands when adding code or data that refers to one.
    type.Field("Assist", &BattleInfo::Assist)
        .Field("Finish", &BattleInfo::Finish)
        .Field("Kill", &BattleInfo::Kill)
        .Field("ClearKill", &BattleInfo::ClearKill)
        .Field("Liquidation", &BattleInfo::Liquidation)
        .Field("DamageScore", &BattleInfo::DamageScore)
        .Field("Headshot", &BattleInfo::Headshot)
        .Field("KillSeries", &BattleInfo::KillSeries)
        .Field("Revange", &BattleInfo::Revange)
        .Field("Rescue", &BattleInfo::Rescue)
        .Field("LowHealthThreshold", &BattleInfo::LowHealthThreshold)
        .Field("FirstPersonSensivity", &BattleInfo::FirstPersonSensivity)
        .Field("ThirdPersonSensivity", &BattleInfo::ThirdPersonSensivity)
        .Field("Speed", &BattleInfo::Speed)
        .With(UnitsAttribute(UnitKind::mPers))
        .Field("StartMatchMovementCooldown", &BattleInfo::StartMatchMovementCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("HumanMovementCooldown", &BattleInfo::HumanMovementCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("BotMovementCooldown", &BattleInfo::BotMovementCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("CoverCooldown", &BattleInfo::CoverCooldown)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("ForceRespawn", &BattleInfo::ForceRespawn)
        .Field("AimHelperTutorialSettings", &BattleInfo::AimHelperTutorialSettings)
        .Field("AimHelperSettingsIntensity", &BattleInfo::AimHelperSettingsIntensity)
        .Field("RadarTutorialSettings", &BattleInfo::RadarTutorialSettings)
        .Field("RadarSettingsIntensity", &BattleInfo::RadarSettingsIntensity)
        .Field("HighlightDelay", &BattleInfo::HighlightDelay)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("HighlightDuration", &BattleInfo::HighlightDuration)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("HighlightColor", &BattleInfo::HighlightColor)
        .Field("YellowThresholdPercent", &BattleInfo::YellowThresholdPercent)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("RedThresholdPercent", &BattleInfo::RedThresholdPercent)
        .With(UnitsAttribute(UnitKind::Percent))
        .Field("BotHitBreakablePropChance", &BattleInfo::BotHitBreakablePropChance)
        .Field("SeekPropDistance", &BattleInfo::SeekPropDistance)
        .Field("SeekHumanDistance", &BattleInfo::SeekHumanDistance);
}

void FeatureTogglesGdInfoSection::Describe(TypeBuilder<FeatureTogglesGdInfoSection>& type) {
    // The prefixes Boot_, Match_ and Battle_ belong to both the stored name and the member, and
    // they keep the toggles in three groups. A new toggle needs its prefix in both places, because
    // the compiler checks the member but not the string.
    type.Base<GdInfoSection>()
        .Field("Boot_BypassLobby", &FeatureTogglesGdInfoSection::Boot_BypassLobby)
        .Field("Boot_BypassAuth", &FeatureTogglesGdInfoSection::Boot_BypassAuth)
        .Field("Boot_ExactBattleAddress", &FeatureTogglesGdInfoSection::Boot_ExactBattleAddress)
        .Field("Match_BypassOnboarding", &FeatureTogglesGdInfoSection::Match_BypassOnboarding)
        .Field("Match_OnboardingFromBattle", &FeatureTogglesGdInfoSection::Match_OnboardingFromBattle)
        .Field("Match_CardConditions", &FeatureTogglesGdInfoSection::Match_CardConditions)
        .Field("Battle_InsideShootGroupRun", &FeatureTogglesGdInfoSection::Battle_InsideShootGroupRun)
        .Field("Battle_ShowMoveStick", &FeatureTogglesGdInfoSection::Battle_ShowMoveStick)
        .Field("Battle_ShowScopeShadow", &FeatureTogglesGdInfoSection::Battle_ShowScopeShadow)
        .Field("Battle_StartCameraSpan", &FeatureTogglesGdInfoSection::Battle_StartCameraSpan);
}

void UILevelLocks::Describe(TypeBuilder<UILevelLocks>& type) {
    // The part before the underscore tells which window or map a lock belongs to. This only makes
    // the values known by name; comparing them with a player's level is left to the code that
    // reads them.
    type.Field("MainWindow_Customization", &UILevelLocks::MainWindow_Customization)
        .Field("MainWindow_Perks", &UILevelLocks::MainWindow_Perks)
        .Field("MainWindow_Contracts", &UILevelLocks::MainWindow_Contracts)
        .Field("MainWindow_Arsenal", &UILevelLocks::MainWindow_Arsenal)
        .Field("MainWindow_GlobalMap", &UILevelLocks::MainWindow_GlobalMap)
        .Field("MainWindow_Arena", &UILevelLocks::MainWindow_Arena)
        .Field("GameModeWindow_DeathMatch", &UILevelLocks::GameModeWindow_DeathMatch)
        .Field("GameModeWindow_TeamDeathMatch", &UILevelLocks::GameModeWindow_TeamDeathMatch)
        .Field("GameModeWindow_3rd", &UILevelLocks::GameModeWindow_3rd)
        .Field("GlobalMap_Leaderboards", &UILevelLocks::GlobalMap_Leaderboards)
        .Field("GlobalMap_CubaContracts", &UILevelLocks::GlobalMap_CubaContracts);
}

void DeviceVibrationData::Describe(TypeBuilder<DeviceVibrationData>& type) {
    // This time is in milliseconds, unlike the other times described in these settings, which are
    // in seconds. Two seconds is 2000 here but 2 in GameTipInfo::ShowDuration, so convert when
    // moving a value between them.
    type.Field("Type", &DeviceVibrationData::Type)
        .Field("TimeMsec", &DeviceVibrationData::TimeMsec)
        .With(UnitsAttribute(UnitKind::milisec));
}

void DeviceVibrationSettings::Describe(TypeBuilder<DeviceVibrationSettings>& type) {
    // The three patterns are separate members, and each needs its own TableAttribute; one With at
    // the end would cover LowHpVibratePattern alone.
    type.Field("ShootVibratePattern", &DeviceVibrationSettings::ShootVibratePattern)
        .With(TableAttribute{})
        .Field("HitVibratePattern", &DeviceVibrationSettings::HitVibratePattern)
        .With(TableAttribute{})
        .Field("LowHpVibratePattern", &DeviceVibrationSettings::LowHpVibratePattern)
        .With(TableAttribute{});
}

void GameTipInfo::Describe(TypeBuilder<GameTipInfo>& type) {
    // Of the three fields only ShowDuration has a unit, and its With must stay last in the chain
    // as long as that field does.
    type.Field("LocalizationKey", &GameTipInfo::LocalizationKey)
        .Field("PlayerLevel", &GameTipInfo::PlayerLevel)
        .Field("ShowDuration", &GameTipInfo::ShowDuration)
        .With(UnitsAttribute(UnitKind::sec));
}

void GameTipsGdInfoSection::Describe(TypeBuilder<GameTipsGdInfoSection>& type) {
    // The attribute applies to _tips, the last field named, and not to the base at the start of
    // the chain.
    type.Base<GdInfoSection>().Field("_tips", &GameTipsGdInfoSection::_tips).With(TableAttribute{});
}

void OnlineSettings::Describe(TypeBuilder<OnlineSettings>& type) {
    // The minimum and maximum are described separately, and nothing at this point compares them.
    // Whoever edits the data has to keep PlayersMin at or below PlayersMax.
    type.Field("PlayersMin", &OnlineSettings::PlayersMin)
        .Field("PlayersMax", &OnlineSettings::PlayersMax)
        .Field("PlayersMultMin", &OnlineSettings::PlayersMultMin);
}

void FirebaseReward::Describe(TypeBuilder<FirebaseReward>& type) {
    type.Field("Key", &FirebaseReward::Key).Field("LootBox", &FirebaseReward::LootBox);
}

void LocalNotificationInfo::Describe(TypeBuilder<LocalNotificationInfo>& type) {
    // After the first four fields come five notifications, each with the same four parts in the
    // same order: title key, body key, small icon and large icon. That makes 20 fields, and
    // LootBoxId, placed ahead of its group, brings the chain to 25. A sixth notification needs
    // four more lines, each paired with its own member; a string set against the wrong icon would
    // still compile. The names with 16 and 32 start with an underscore because a C++ identifier
    // can't begin with a digit, and the stored names keep it. Those numbers appear in names only:
    // no field here holds an hour count.
    type.Field("DaysToReturnReward", &LocalNotificationInfo::DaysToReturnReward)
        .Field("ReturnRewardLootboxPerTier2", &LocalNotificationInfo::ReturnRewardLootboxPerTier2)
        .Field("TimeOfDayDelayReceiveNotification", &LocalNotificationInfo::TimeOfDayDelayReceiveNotification)
        .Field("_rewards", &LocalNotificationInfo::_rewards)
        .With(TableAttribute{})
        .Field("FreeBundleNotifyKeyTitle", &LocalNotificationInfo::FreeBundleNotifyKeyTitle)
        .Field("FreeBundleNotifyKeyBody", &LocalNotificationInfo::FreeBundleNotifyKeyBody)
        .Field("FreeBundleNotifySmallIcon", &LocalNotificationInfo::FreeBundleNotifySmallIcon)
        .Field("FreeBundleNotifyLargeIcon", &LocalNotificationInfo::FreeBundleNotifyLargeIcon)
        .Field("LootBoxId", &LocalNotificationInfo::LootBoxId)
        .Field("LootBoxNotifyKeyTitle", &LocalNotificationInfo::LootBoxNotifyKeyTitle)
        .Field("LootBoxNotifyKeyBody", &LocalNotificationInfo::LootBoxNotifyKeyBody)
        .Field("LootBoxNotifySmallIcon", &LocalNotificationInfo::LootBoxNotifySmallIcon)
        .Field("LootBoxNotifyLargeIcon", &LocalNotificationInfo::LootBoxNotifyLargeIcon)
        .Field("ReturnInGameNotifyKeyTitle", &LocalNotificationInfo::ReturnInGameNotifyKeyTitle)
        .Field("ReturnInGameNotifyKeyBody", &LocalNotificationInfo::ReturnInGameNotifyKeyBody)
        .Field("ReturnInGameNotifySmallIcon", &LocalNotificationInfo::ReturnInGameNotifySmallIcon)
        .Field("ReturnInGameNotifyLargeIcon", &LocalNotificationInfo::ReturnInGameNotifyLargeIcon)
        .Field("_16HoursMissNotifyKeyTitle", &LocalNotificationInfo::_16HoursMissNotifyKeyTitle)
        .Field("_16HoursMissNotifyKeyBody", &LocalNotificationInfo::_16HoursMissNotifyKeyBody)
        .Field("_16HoursMissNotifySmallIcon", &LocalNotificationInfo::_16HoursMissNotifySmallIcon)
        .Field("_16HoursMissNotifyLargeIcon", &LocalNotificationInfo::_16HoursMissNotifyLargeIcon)
        .Field("_32HoursMissNotifyKeyTitle", &LocalNotificationInfo::_32HoursMissNotifyKeyTitle)
        .Field("_32HoursMissNotifyKeyBody", &LocalNotificationInfo::_32HoursMissNotifyKeyBody)
        .Field("_32HoursMissNotifySmallIcon", &LocalNotificationInfo::_32HoursMissNotifySmallIcon)
        .Field("_32HoursMissNotifyLargeIcon", &LocalNotificationInfo::_32HoursMissNotifyLargeIcon);
}

}  // namespace gamedata
