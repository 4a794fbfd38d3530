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

    /// Two durations that are not a number count as equal.
    bool operator==(const MatchSettingNotificationKey& other) const;

    uint16_t MapId = 0;
    EGameMode GameMode{};
    EShootingLine ShootingLine1{};
    EShootingLine ShootingLine2{};
    EPlayerCount Players{};
    bool WithWind = false;
    float Duration = 0;
};

/// The hashes of the things that a badge stands on.
struct NotificationKeyHash {
    size_t operator()(EntityType key) const { return key.RawUid(); }
    size_t operator()(uint8_t slot) const { return slot; }
    size_t operator()(ContractNotificationKey key) const;
    size_t operator()(const MatchSettingNotificationKey& key) const;
};

// The names under which the stores keep the keys, and the keys that they name back. A name that names no key throws
// std::invalid_argument.
std::string StoredName(EntityType key);
std::string StoredName(ContractNotificationKey key);
std::string StoredName(const MatchSettingNotificationKey& key);
std::string StoredName(uint8_t slot);
void ReadStoredName(std::string_view name, EntityType& key);
void ReadStoredName(std::string_view name, ContractNotificationKey& key);
void ReadStoredName(std::string_view name, MatchSettingNotificationKey& key);
void ReadStoredName(std::string_view name, uint8_t& slot);

}  // namespace lobby_ui
