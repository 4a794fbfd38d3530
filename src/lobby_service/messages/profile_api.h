/*
 * Defines the two halves of the conversation between the game and the profile service as abstract
 * interfaces. Requests return a Task with an ApiResponse, while the client interface returns
 * nothing, so data such as changed stores comes back as separate Sync calls rather than in the
 * result of the request. The transcoders implement both interfaces to carry the calls as messages.
 * A new method therefore also needs an override in its transcoder, which stays abstract without
 * it, and a descriptor listed in kAll.
 */
#pragma once

#include <string>

#include "engine/tasks/task.h"
#include "framework/messages/api_response.h"
#include "gamedata/records/stats_store.h"
#include "gamedata/rewards/quest_kinds.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_service/matches/match_store.h"
#include "lobby_service/matches/score_item.h"
#include "lobby_service/messages/message_ids.h"
#include "profile/loot/loot_reward.h"
#include "profile/player/player_profile.h"
#include "profile/player/profile_duplicate_data.h"
#include "profile/stores/connection_id.h"

namespace lobby_service {

/// What the game asks of the profile service. A request goes out whether or not its task is kept.
class IProfileApi {
public:
    // Lets an implementation be destroyed through a pointer to the interface.
    virtual ~IProfileApi() = default;

    virtual Task<ApiResponse> ChangeName(const std::string& name) = 0;
    virtual Task<ApiResponse> ChangeProfileIcon(uint16_t profileIconIndex) = 0;
    // The last argument is an EBoolean, not a bool, so a caller has to pass one of its
    // enumerators.
    virtual Task<ApiResponse> ConnectWithId(const ConnectionId& id, const std::string& advId,
                                            EBoolean useCurrentProfile) = 0;
    virtual Task<ApiResponse> SkipTutorial() = 0;
    virtual Task<ApiResponse> ApplyTimeInGame(uint32_t time) = 0;
    virtual Task<ApiResponse> ApplyLaunchInGame() = 0;
    virtual Task<ApiResponse> ApplyFreeSkinSelected() = 0;

    virtual Task<ApiResponse> BuyConsumable(EntityType consumablePack) = 0;
    virtual Task<ApiResponse> BuySlot() = 0;
    virtual Task<ApiResponse> AddBox(EntityType boxType) = 0;
    // The amount has to fit in a uint8_t, so 255 is the most one request can ask for; a caller's
    // 256 would be converted to 0.
    virtual Task<ApiResponse> BuyBox(EntityType boxType, uint8_t amount) = 0;
    virtual Task<ApiResponse> OpenBox(ELootBoxType boxGroup, uint8_t boxIndex) = 0;
    // Travels under the message id AccelerateLootBox, the one request here whose id differs from
    // its method name.
    virtual Task<ApiResponse> AccelerateBox(uint8_t boxIndex, bool isFull) = 0;
    virtual Task<ApiResponse> GetDailyReward() = 0;
    virtual Task<ApiResponse> ActivatePromocode(const std::string& promocode) = 0;

    virtual Task<ApiResponse> UpgradeWeaponModule(EntityType weapon, uint8_t module, bool useCards) = 0;
    virtual Task<ApiResponse> BuyWeapon(EntityType weapon, bool useCards) = 0;
    virtual Task<ApiResponse> BuyWear(EntityType wear) = 0;
    virtual Task<ApiResponse> ProlongTempWeapon(EntityType weapon, uint8_t startedProlongCount, bool isEquip) = 0;
    virtual Task<ApiResponse> ResetAllPerks() = 0;
    virtual Task<ApiResponse> UpgradePerk(uint8_t kind) = 0;
    // Chooses by index, unlike EquipWear and EquipSkin, which name the item by its EntityType.
    virtual Task<ApiResponse> EquipWeapon(uint8_t index) = 0;
    virtual Task<ApiResponse> EquipWear(EntityType wear) = 0;
    virtual Task<ApiResponse> BuySkin(EntityType skin, bool useCards) = 0;
    virtual Task<ApiResponse> EquipSkin(EntityType skin) = 0;

    virtual Task<ApiResponse> ContractsClaim(EQuestGroup group, uint8_t index) = 0;
    virtual Task<ApiResponse> ContractsClaimLine(EQuestGroup group, uint8_t index) = 0;
    virtual Task<ApiResponse> ContractsReset(EQuestGroup group, bool pay) = 0;
    virtual Task<ApiResponse> TasksClaim(EDailyGoal condition) = 0;
    virtual Task<ApiResponse> TasksClaimDaily() = 0;
    virtual Task<ApiResponse> TasksReset() = 0;
    virtual Task<ApiResponse> MedalsClaim(BattleScoreTypeId condition) = 0;

    // The argument is called matchId here but is sent under the key "eventId"; the claim requests
    // below send theirs as "Id".
    virtual Task<ApiResponse> GetLeaderboard(EntityType matchId) = 0;
    virtual Task<ApiResponse> ClaimLeaderboard(EntityType matchId) = 0;
    virtual Task<ApiResponse> ClaimReward(EntityType matchId, uint8_t index) = 0;
    virtual Task<ApiResponse> ClaimLineReward(EntityType matchId, uint8_t index) = 0;
    virtual Task<ApiResponse> TryBuyMatchEnter(EntityType matchId) = 0;
    virtual Task<ApiResponse> X3CoinsForAd() = 0;
    virtual Task<ApiResponse> RestoreTickets() = 0;
    virtual Task<ApiResponse> RestoreEnergy() = 0;

    virtual Task<ApiResponse> SyncProfile() = 0;
    // Takes the stores that the client interface can sync, except for FriendsStore. Their order
    // here is the order of the keys in kValidate, so the two must change together.
    virtual Task<ApiResponse> Validate(const InfoStore& info, const SyncStore& sync, const StatsStore& stats,
                                       const ResourcesStore& resources, const LootStore& loot,
                                       const CharactersStore& characters, const ArsenalStore& arsenal,
                                       const QuestsStore& quests, const MatchStore& matches) = 0;
    virtual Task<ApiResponse> CheckTimers() = 0;
    virtual Task<ApiResponse> RunCheat(const std::string& name, int32_t val1, int32_t val2) = 0;

    // Friends are named by a string id, not by the PublicId type that the match maker's requests
    // use.
    virtual Task<ApiResponse> Friend_ChangeStatus(const std::string& publicId,
                                                  FriendsStore::EFriendStatus newStatus) = 0;
    virtual Task<ApiResponse> Friend_SendInvite(const std::string& publicId) = 0;
    virtual Task<ApiResponse> Friend_InviteToRoom(const std::string& publicId, const std::string& roomId) = 0;
};

/// What the profile service tells the game. The syncs of a request come before its status.
class IProfileClientApi {
public:
    virtual ~IProfileClientApi() = default;

    // Names the request by its message id and carries no sid. The transcoder has an overload with
    // one for answering a particular request.
    virtual void StatusMessage(EProfileApiMessage msg, EMessageStatus status) = 0;
    virtual void SyncInfo(const InfoStore& info) = 0;
    virtual void SyncStats(const StatsStore& stats) = 0;
    virtual void SyncResources(const ResourcesStore& resources) = 0;
    virtual void SyncLoot(const LootStore& loot) = 0;
    virtual void SyncSync(const SyncStore& sync) = 0;
    virtual void SyncArsenal(const ArsenalStore& arsenal) = 0;
    virtual void SyncCharacters(const CharactersStore& characters) = 0;
    virtual void SyncQuests(const QuestsStore& quests) = 0;
    virtual void SyncMatches(const MatchStore& matches) = 0;
    virtual void SyncFriends(const FriendsStore& friends) = 0;
    // Sends a single weapon, where SyncArsenal sends the whole store.
    virtual void SyncWeapon(const WeaponItem& weapon) = 0;
    // The result holds a list of top rows, the player's own row and a total. Only the list is cut
    // when it is too long.
    virtual void SyncLeaderboard(EntityType id, const ScoreResult& leaderboard) = 0;
    // The msg value travels with the loot but after it, the reverse of the order of the
    // parameters.
    virtual void GainedLoot(EGainLootMessageType msg, const LootReward& lootResult) = 0;
    virtual void DuplicateInfo(uint64_t uid, const ProfileDuplicateData& duplicateData) = 0;
    // Has no message of its own: the transcoder's override is empty, so a text given to it does
    // not reach the game that way.
    virtual void LogError(const std::string& message) = 0;
};

}  // namespace lobby_service
