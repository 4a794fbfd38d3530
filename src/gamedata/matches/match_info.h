#pragma once

#include "gamedata/design/asset_ref.h"
#include "gamedata/matches/match_ext.h"
#include "gamedata/matches/match_image.h"
#include "gamedata/perks/selected_buff.h"
#include "gamedata/rewards/rewarded_activity.h"
#include "gamedata/weapons/weapon_item.h"
#include "gamedata/world/bot_info.h"

namespace gamedata {

class MatchGroupInfo;

/// One variant of a match, for a range of player levels.
struct MatchSetting {
    static void Describe(TypeBuilder<MatchSetting>& type);

    RangeInt PlayerMinMaxLevel;
    uint16_t Duration = 0;  // s
    EPlayerCount Players{};
    EShootingLine LinesTeamR{};
    EShootingLine LinesTeamB{};
    RangeInt SpawnDelay;  // s
    RangeInt Wind;
    bool DayOnly = false;
    float EasyBotPercent = 0;  // of the seats
    float EasyBotKPower = 0;
    std::vector<ProbableBot> BotTypes;
};

/// A goal of another match of the group that must be reached first.
struct MatchRewardLock {
    static void Describe(TypeBuilder<MatchRewardLock>& type);

    int8_t MatchIndex = 0;
    uint8_t RewardIndex = 0;
    uint16_t Value = 0;
};

/// Skins that a match forces; `None` leaves the slot alone.
struct MobSkinData {
    static void Describe(TypeBuilder<MobSkinData>& type);

    EntityType BodySkin;
    EntityType HeadSkin;
    EntityType HatSkin;
    EntityType GlassesSkin;
    EntityType GlovesSkin;
    EntityType WeaponSkin;
};

/// What the player picks, the match maker forms and a battle runs: a mode on a map, with its rules and rewards.
class MatchInfo final : public RewardedActivityInfo {
public:
    using EIntensity = gamedata::EIntensity;
    using ETeamSpawnIn = gamedata::ETeamSpawnIn;

    static void Describe(TypeBuilder<MatchInfo>& type);

    EIntensity Intencity() const { return EIntensity::Skirmish; }
    EGameMode Mode() const { return _mode; }
    const MatchInfoExt* Ext() const { return _ext.get(); }
    /// Null when the match has no extension of that class.
    template <class T>
    const T* ExtAs() const {
        return dynamic_cast<const T*>(Ext());
    }
    EntityType MapId() const { return _mapId; }
    EMapAppearance MapAppearance() const { return _mapAppearance; }
    /// For analytics: "onboard", "pve" or "pvp".
    std::string GetMatchKind() const;

    // The match in the lobby.
    const MatchGroupInfo* Group() const { return _group; }
    void SetGroup(const MatchGroupInfo* group) { _group = group; }
    uint8_t Index() const { return _index; }
    void SetIndex(uint8_t index) { _index = index; }
    EMatchImage MatchImage() const { return _matchImage; }
    EMatchImage AltAppearanceMatchImage() const { return _altAppearanceMatchImage; }
    const AssetRef& MatchImageRef() const { return _matchImageRef; }
    const AssetRef& MatchImageAltRef() const { return _matchImageAltRef; }
    bool AllowStatsCutoffAndEnter() const { return _allowStatsCutoffAndEnter; }
    bool OnlyOnline() const { return _onlyOnline; }
    bool LaunchOffline() const { return _launchOffline; }
    const std::vector<MatchRewardLock>& MatchLocks() const { return _matchLocks; }
    int LevelLock() const { return GetMatchSetting(0).PlayerMinMaxLevel.Min(); }
    bool HaveLeaderboard() const { return Rewards().HaveSelfBoard; }
    TimeSpan RefreshTimeLeft() const;
    int RecommendedZoomValue() const { return _recommendedZoomValue; }
    int RecommendedRangeValue() const { return _recommendedRangeValue; }
    int RecommendedDamageValue() const { return _recommendedDamageValue; }
    int RecommendedArmorValue() const { return _recommendedArmorValue; }

    // The rules of its battles.
    bool EnableBallistic() const { return _enableBallistic; }
    float KDamageMultiplier() const { return _kDamageMultiplier; }
    bool PredefinedWeaponForPlayers() const { return _predefinedWeaponForPlayers; }
    bool PredefinedWeaponForBots() const { return _predefinedWeaponForBots; }
    WeaponItem PredefinedWeapon() const { return _predefinedWeapon; }
    std::vector<SelectedBuff> PredefinedBuffs() const;
    ETeamSpawnIn TeamToSpawnIn() const { return _teamToSpawnIn; }
    bool IsRadarEnabled() const { return _radarEnabled; }
    bool DisallowMobHit() const { return _disallowMobHit; }
    const MobSkinData& PlayerSkin() const { return _playerSkin; }
    const MobSkinData& BotSkin() const { return _botSkin; }
    uint8_t PrepareTime() const { return _prepareTime; }
    /// Its own, else those of its mode.
    const MatchMutipliersInfo& GetMultipliers(uint8_t level) const;

    // Its variants. A level that none fits gets the first.
    const std::vector<MatchSetting>& GetMatchSettings() const { return _matchSettings; }
    const MatchSetting& GetMatchSetting(uint8_t index) const { return _matchSettings.at(index); }
    /// Logs the fallback to the first variant, unless `defaultIfNothing` asks for it.
    const MatchSetting& GetMatchSettingForLevel(uint8_t level, bool defaultIfNothing = false) const;
    uint8_t GetMatchSettingIndexForLevel(uint8_t level) const { return FindSetting(level).value_or(0); }
    RangeInt GetMatchSettingMinMaxForLevel(uint8_t level) const {
        return GetMatchSettingForLevel(level).PlayerMinMaxLevel;
    }
    const std::vector<ProbableBot>& GetBotTypesForLevel(uint8_t level) const {
        return GetMatchSettingForLevel(level).BotTypes;
    }
    bool HaveSettingsForLevel(uint8_t level) const { return FindSetting(level).has_value(); }
    bool HaveSettingsForTier(ETier tier, bool allowCutoff) const;

    bool ActivePerk1HudEnabled = true;
    bool ActivePerk2HudEnabled = true;
    bool ActivePerk3HudEnabled = true;
    bool MedkitHudEnabled = true;
    bool PiercingBulletsHudEnabled = true;
    bool OpenMapHudEnabled = true;
    bool DronesHudEnabled = false;
    bool FastRunInsteadOfMap = false;
    float FakeOnlineWeight = 0;

private:
    std::optional<uint8_t> FindSetting(uint8_t level) const;

    EIntensity _intencity = EIntensity::Skirmish;
    EGameMode _mode{};
    std::unique_ptr<MatchInfoExt> _ext;
    EntityType _mapId;
    EMapAppearance _mapAppearance = EMapAppearance::Day;
    bool _allowStatsCutoffAndEnter = false;  // who has outgrown every variant may enter the last one
    bool _onlyOnline = false;
    bool _launchOffline = false;
    bool _enableBallistic = false;
    EMatchImage _matchImage = EMatchImage::Cuba_1;
    EMatchImage _altAppearanceMatchImage = EMatchImage::CubaNight_1;
    AssetRef _matchImageRef;
    AssetRef _matchImageAltRef;
    std::vector<MatchRewardLock> _matchLocks;
    std::vector<MatchSetting> _matchSettings{ETierExt::kTableSize};
    std::unique_ptr<MatchMutipliersInfo> _multipliers;
    float _kDamageMultiplier = 1;
    bool _predefinedWeaponForPlayers = false;
    bool _predefinedWeaponForBots = false;
    WeaponItem _predefinedWeapon;
    std::vector<SelectedBuffMutable> _predefinedPerks;
    ETeamSpawnIn _teamToSpawnIn = ETeamSpawnIn::Random;
    bool _radarEnabled = true;
    bool _disallowMobHit = false;
    MobSkinData _playerSkin;
    MobSkinData _botSkin;
    uint8_t _prepareTime = 0;  // s
    int _recommendedZoomValue = 2;
    int _recommendedRangeValue = 100;
    int _recommendedDamageValue = 0;
    int _recommendedArmorValue = 0;

    // Set by the group that lists the match.
    uint8_t _index = 0;
    const MatchGroupInfo* _group = nullptr;
};

}  // namespace gamedata
