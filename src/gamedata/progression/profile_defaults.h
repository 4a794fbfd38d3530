#pragma once

#include "gamedata/ids/entity_type.h"

namespace gamedata {

/// A set of filters on the arsenal's weapon list.
enum class WeaponFilters : uint8_t {
    Actual = 1,
    Available = 2,
    SemiAutomatic = 4,
    NonAutomatic = 8,
    Silver = 16,
    Gold = 32
};

/// What a new profile holds.
class ProfleFreshData {
public:
    static void Describe(TypeBuilder<ProfleFreshData>& type);

    uint32_t RenameNicknameFreeCount() const { return _renameNicknameFreeCount; }
    /// Each paid change costs this many times the one before.
    float RenameNicknameMultiplier() const { return _renameNicknameMultiplier; }

    std::string DefaultPlayerName = "Player";
    uint32_t Soft = 0;
    uint16_t Hard = 0;
    uint16_t QualityPoints = 0;
    uint16_t PerkPoints = 0;
    uint16_t SkinSchemesWeapon = 0;
    uint16_t SkinSchemesCharacter = 0;
    uint8_t ConsumableMedKit = 0;
    uint8_t ConsumableAmmoKit = 0;
    uint8_t ConsumableDrones = 0;
    EntityType Weapon;
    uint8_t ArmorBodyLevel = 1;
    uint8_t ArmorGloveLevel = 1;
    uint8_t ArmorPantsLevel = 1;
    uint8_t ArmorHeadLevel = 1;
    WeaponFilters DefaultWeaponFilters{};
    uint32_t TutorialXp = 1600;
    Price RenameNicknamePrice{ECurrency::MoneyHard, 1};

private:
    uint32_t _renameNicknameFreeCount = 0;
    float _renameNicknameMultiplier = 2;
};

/// How much experience offline play can earn before the pool resets.
class OfflineRewardInfo {
public:
    static void Describe(TypeBuilder<OfflineRewardInfo>& type);
    void OnValidate();

    uint32_t OfflineModeXpPool = 0;
    int32_t OfflineRewardResetOffset = 4;   // hour of the day
    int32_t OfflineRewardResetPeriod = 24;  // hours
};

/// The pictures that a player may choose as an icon.
struct PlayerIcons {
    static void Describe(TypeBuilder<PlayerIcons>& type);

    std::vector<std::string> Sprites;  // asset paths
};

}  // namespace gamedata
