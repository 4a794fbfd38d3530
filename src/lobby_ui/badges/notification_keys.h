#pragma once

#include "gamedata/matches/battle_match_setting.h"
#include "gamedata/rewards/quest_kinds.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// A contract's slot, as the thing that a badge stands on.
struct ContractNotificationKey {
    ContractNotificationKey() = default;
    ContractNotificationKey(EQuestGroup group, uint8_t index) : Group(group), Index(index) {}
    explicit ContractNotificationKey(uint16_t raw) : Group(static_cast<EQuestGroup>(raw >> 4)), Index(raw & 0xF) {}

    static void Describe(TypeBuilder<ContractNotificationKey>& type);
    uint16_t RawUid() const { return static_cast<uint16_t>(static_cast<int>(Group) << 4 | Index); }
    bool operator==(const ContractNotificationKey&) const = default;

    EQuestGroup Group = EQuestGroup::Cuba;
    uint8_t Index = 0;
};

/// A variant of a battle, as the thing that a badge stands on.
struct MatchSettingNotificationKey {
    MatchSettingNotificationKey() = default;
    explicit MatchSettingNotificationKey(const BattleMatchSetting& setting);
    static void Describe(TypeBuilder<MatchSettingNotificationKey>& type);

    bool operator==(const MatchSettingNotificationKey&) const = default;

    uint16_t MapId = 0;
    EGameMode GameMode{};
    EShootingLine ShootingLine1{};
    EShootingLine ShootingLine2{};
    EPlayerCount Players{};
    bool WithWind = false;
    float Duration = 0;
};

// The names under which the stores keep the keys.
std::string StoredName(EntityType key);
std::string StoredName(ContractNotificationKey key);
std::string StoredName(const MatchSettingNotificationKey& key);
std::string StoredName(uint8_t slot);

}  // namespace lobby_ui
