/*
 * Fixes the one-byte message numbers of the lobby's two APIs, with separate enums for requests and
 * for what comes back. A number has a meaning only together with its API and direction: 12 is
 * SkipTutorial as a profile request but SyncResources as a profile reply. Both ends cast the
 * header's MessageType to the enum they expect, so changing a number breaks peers that still use
 * the old one.
 */
#pragma once

// The numbers by which the lobby's messages are known on the wire.

#include <cstdint>

#include "lobby_service/layer.h"

namespace lobby_service {

enum class EProfileApiMessage : uint8_t {
    ChangeName = 5,
    ConnectWithId = 6,
    ChangeProfileIcon = 7,
    SkipTutorial = 12,
    ApplyTimeInGame = 13,
    ApplyLaunchInGame = 14,
    ApplyFreeSkinSelected = 15,
    UpgradeWeaponModule = 21,
    EquipWeapon = 22,
    BuyWeapon = 23,
    EquipWear = 24,
    BuyWear = 25,
    ProlongTempWeapon = 26,
    BuyConsumable = 31,
    OpenBox = 41,
    AccelerateLootBox = 42,
    BuySlot = 43,
    AddBox = 44,
    BuyBox = 45,
    GetDailyReward = 46,
    ActivatePromocode = 47,
    ResetAllPerks = 51,
    UpgradePerk = 52,
    BuySkin = 53,
    EquipSkin = 54,
    ContractsClaim = 61,
    ContractsClaimLine = 62,
    ContractsReset = 63,
    TasksClaim = 64,
    TasksClaimDaily = 65,
    TasksReset = 66,
    MedalsClaim = 67,
    SyncProfile = 70,
    Validate = 71,
    CheckTimers = 72,
    GetLeaderboard = 90,
    ClaimLeaderboard = 91,
    ClaimReward = 92,
    TryBuyMatchEnter = 93,
    ClaimLineReward = 94,
    X3CoinsForAd = 95,
    RestoreTickets = 96,
    RestoreEnergy = 97,
    Friend_ChangeStatus = 100,
    Friend_SendInvite = 101,
    Friend_InviteToRoom = 102,
    RunCheat = 250,
};

enum class EProfileClientApiMessage : uint8_t {
    StatusMessage = 0,
    SyncInfo = 10,
    SyncStats = 11,
    SyncResources = 12,
    SyncLoot = 13,
    SyncArsenal = 14,
    SyncCharacters = 15,
    SyncQuests = 16,
    SyncSync = 17,
    SyncMatches = 19,
    SyncFriends = 20,
    SyncArsenalWeapon = 30,
    SyncLeaderboard = 31,
    GainedResources = 40,
    DuplicateInfo = 50,
};

/// Why loot was gained.
enum class EGainLootMessageType : uint8_t {
    // These numbers are separate from the request ids even where the names agree: OpenBox is 6
    // here and 41 in EProfileApiMessage, so one must not be cast to the other.
    None = 0,
    ApplyLevelUp = 1,
    Validate = 2,
    ObtainEventReward = 3,
    RunCheat = 4,
    OpenBox = 6,
    ObtainQuestsReward = 7,
    ApplyBattleResults = 8,
    ReturnToGameReward = 9,
    AddBox = 10,
    BuyBox = 11,
    ClaimLeaderboard = 12,
    DailyRewards = 13,
    PromocodeRewards = 14,
    PveLoot = 15,
};

enum class EMatchMakerMessage : uint8_t {
    StartMatch = 2,
    GetMatchesEnvironment = 3,
    // The id under which IMatchMakerApi::GetPublicMatches travels.
    GetOpenMatches = 4,
    GetPrivateMatches = 5,
    JoinMatch = 6,
    LaunchMatch = 7,
    LeaveMatch = 8,
    SetReady = 9,
    SetupMatch = 10,
    RunCheat = 200,
};

// GetMatches is the id of the ReceiveMatches call; the 3 is unrelated to request 3,
// GetMatchesEnvironment.
enum class EMatchMakerClientMessage : uint8_t { StatusMessage = 0, ConnectToBattle = 1, GetMatches = 3 };

/// A choice that may not have been made yet.
enum class EBoolean : uint8_t { None, True, False };

}  // namespace lobby_service
