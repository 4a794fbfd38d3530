#pragma once

#include "gamedata/matches/game_mode.h"
#include "gamedata/perks/buff_kinds.h"
#include "gamedata/progression/profile_defaults.h"
#include "gamedata/progression/tier.h"
#include "gamedata/rewards/activity_rewards.h"
#include "lobby_ui/assets/icon_tables.h"

namespace gamedata {
class LocalizationInfo;
}

namespace lobby_ui {

/// The pictures and colours of the game's things, for every screen. Unless said otherwise, what has no entry gives
/// the empty sprite.
class UIInfo : Pinned {
    struct ResourceNames {
        static constexpr std::string_view kKey = "resource", kIcon = "Icon";
    };
    struct GameModeNames {
        static constexpr std::string_view kKey = "GameMode", kIcon = "Icon";
    };
    struct IntensityNames {
        static constexpr std::string_view kKey = "Intensity", kIcon = "Icon";
    };
    struct LeagueNames {
        static constexpr std::string_view kKey = "IconName", kIcon = "IconSprite";
    };

public:
    using ConsumablePackIconAsset = IconRow<EntityType>;
    using PerkIconAsset = IconRow<BuffKind>;
    using ResourceIconAsset = NamedIconRow<EResource, ResourceNames>;
    using GameModeAsset = NamedIconRow<EGameMode, GameModeNames>;
    using IntencityAsset = NamedIconRow<EIntensity, IntensityNames>;
    using LeagueIconAsset = NamedIconRow<ELeagueImage, LeagueNames>;

    /// The colour of each rarity.
    struct RarityColors {
        static void Describe(TypeBuilder<RarityColors>& type);
        /// Throws for a number that is no rarity.
        Color Of(ERarity rarity) const;

        Color Common, Uncommon, Rare, Epic, Legendary, Relic;
    };

    struct CrossOverlays {
        static void Describe(TypeBuilder<CrossOverlays>& type);

        Sprite Renderer;
        Sprite Solid;
    };

    struct WeaponsFilters {
        static void Describe(TypeBuilder<WeaponsFilters>& type);

        WeaponFilters Type{};  // named Filter in files
        std::string NameLocalizationKey;
        Sprite Image;
    };

    static void Describe(TypeBuilder<UIInfo>& type);
    static std::shared_ptr<UIInfo> Load(std::string_view path);
    UIInfo();

    /// That of the game's view catalogue.
    static const UIInfo& Current();

    const LocalizationInfo& Localization() const;
    const gamedata::PlayerIcons& PlayerIcons() const { return _playerIcons; }
    const std::vector<Sprite>& LeaderboardIcons() const { return _leaderboardIcons; }

    // What lies above the list takes its last icon.
    Sprite GetRankIcon(int rank) const;
    Sprite GetTierIcon(ETier tier) const;
    Sprite GetLeagueIcon(ELeagueImage league) const { return RowOrLast(_leagueIcons, league).Icon; }

    /// Throws for an index outside the player icons.
    Sprite GetPlayerIcon(int iconIndex) const;
    Sprite GetConsumablePackIcon(EntityType type) const;

    Sprite GetRandomPlayerIcon() const;
    /// The ammunition symbol for a belt; throws for anything but a piece of armour or a belt at one of its levels.
    Sprite GetEquipmentIcon(EntityType wear, uint8_t level) const;
    Sprite GetPerkIcon(BuffKind kind) const { return IconOrNone(_perksIcons, kind); }
    Sprite GetResourceIcon(EResource type) const { return IconOrNone(_resourceIcons, type); }
    Sprite GetGameModeIcon(EGameMode mode) const { return IconOrNone(_gameModeAssets, mode); }
    Sprite GetIntencityIcon(EIntensity intensity) const { return IconOrNone(_intencityAssets, intensity); }
    Sprite GetCrossOverlayIcon(int num, TypeWeaponIcon type) const;
    Sprite GetWeaponIcon(EntityType weapon, TypeWeaponIcon icon) const {
        return _weaponIconsTeam.GetIcon(weapon, icon);
    }
    Sprite GetMobSkinIcon(EntityType skin) const { return _mobSkinsIcons.GetIcon(skin); }
    Sprite GetMatchIcon(EMatchImage matchImage) const { return _matchIcons.GetSpriteByMatch(matchImage); }
    Sprite GetMapIcon(EntityType map) const { return _matchIcons.GetSpriteByMap(map); }
    /// The filter's text key and picture.
    std::pair<std::string, Sprite> GetWeaponFiltersWidgetData(WeaponFilters filter) const;
    /// Throws for a number that is no rarity.
    Color GetColorRarity(ERarity rarity) const { return _rarityColors.Of(rarity); }

    Sprite GetShopLootIcon(EShopLootIcon icon) const { return _lootUIInfo.GetShopLootIcon(icon); }
    Sprite GetLootIcon(ELootType icon) const { return _lootUIInfo.GetLootIcon(icon); }
    Sprite GetGainedLootIcon(ELootType icon) const { return _lootUIInfo.GetGainedLootIcon(icon); }
    Sprite GetShopLootRarityBb(ERarity rarity, EShopLootView shopView) const {
        return _lootUIInfo.GetShopLootRarityBb(rarity, shopView);
    }
    const ObjectTemplate& GetShopLootViewPrefab(EShopLootView type) const {
        return _lootUIInfo.GetShopLootViewPrefab(type);
    }

private:
    gamedata::PlayerIcons _playerIcons;
    WeaponIcons _weaponIconsTeam;
    MatchIcons _matchIcons;
    LootUIInfo _lootUIInfo;
    RarityColors _rarityColors;
    std::vector<Sprite> _tierIcons, _rankList, _leaderboardIcons;
    std::vector<Sprite> _armorChest, _armorGloves, _armorPants, _armorHead;  // by level
    std::vector<CrossOverlays> _crossOverlayIcons;
    std::vector<WeaponsFilters> _weaponsFilters;
    MobSkinsIcons _mobSkinsIcons;
    std::vector<ConsumablePackIconAsset> _consumablePackIconAssets;
    std::vector<LeagueIconAsset> _leagueIcons;
    std::vector<PerkIconAsset> _perksIcons;
    std::vector<ResourceIconAsset> _resourceIcons;
    std::vector<GameModeAsset> _gameModeAssets;
    std::vector<IntencityAsset> _intencityAssets;
    // The client's one set of localization tables, which its localization functions read.
    const LocalizationInfo* _localization;
};

}  // namespace lobby_ui
