/*
 * Declares the service object that answers one player's profile requests, with one override of
 * IProfileApi for each kind of request. Every request method returns a task, so the caller has to
 * await it to get the response or the failure. All of them share the two members set by the
 * constructor. The context is held by value, but the profile, client and storage behind it are
 * only pointed to, so they must outlive the router and its running tasks. Two routers made for one
 * profile work on the same data, and nothing here locks it.
 */
#pragma once

#include "lobby_service/messages/profile_api.h"
#include "profile/requests/request_context.h"

namespace services {
class Agent;
}

namespace profile {

/// The profile service of one player: hands each request to a new controller. The profile has changed when a call
/// returns; what a controller throws fails the task.
class ProfileApiRouter final : public IProfileApi {
public:
    // The router keeps its own copy of the context, so a later SetAnalytics on the caller's
    // context is not seen here. An empty context is accepted; it only shows when
    // RequestContext::Profile() throws.
    explicit ProfileApiRouter(RequestContext context, Agent* stovelog = nullptr)
        : _context(std::move(context)), _stovelog(stovelog) {}

    Task<ApiResponse> ChangeName(const std::string& name) override;
    Task<ApiResponse> ChangeProfileIcon(uint16_t profileIconIndex) override;
    Task<ApiResponse> ConnectWithId(const ConnectionId& id, const std::string& advId,
                                    EBoolean useCurrentProfile) override;
    Task<ApiResponse> SkipTutorial() override;
    Task<ApiResponse> ApplyTimeInGame(uint32_t time) override;
    Task<ApiResponse> ApplyLaunchInGame() override;
    Task<ApiResponse> ApplyFreeSkinSelected() override;

    Task<ApiResponse> BuyConsumable(EntityType consumablePack) override;
    Task<ApiResponse> BuySlot() override;
    Task<ApiResponse> AddBox(EntityType boxType) override;
    // The amount is 8 bits wide: a wider integer is cut on the way in, so 256 would arrive as 0.
    Task<ApiResponse> BuyBox(EntityType boxType, uint8_t amount) override;
    Task<ApiResponse> OpenBox(ELootBoxType boxGroup, uint8_t boxIndex) override;
    Task<ApiResponse> AccelerateBox(uint8_t boxIndex, bool isFull) override;
    Task<ApiResponse> GetDailyReward() override;
    Task<ApiResponse> ActivatePromocode(const std::string& promocode) override;

    // The module comes as a bare number, not as an EWeaponModule, so the type does not keep out
    // values that name no module.
    Task<ApiResponse> UpgradeWeaponModule(EntityType weapon, uint8_t module, bool useCards) override;
    Task<ApiResponse> BuyWeapon(EntityType weapon, bool useCards) override;
    Task<ApiResponse> BuyWear(EntityType wear) override;
    Task<ApiResponse> ProlongTempWeapon(EntityType weapon, uint8_t startedProlongCount, bool isEquip) override;
    Task<ApiResponse> ResetAllPerks() override;
    Task<ApiResponse> UpgradePerk(uint8_t kind) override;
    // Takes an index, not an entity type: in ArsenalStore one range of numbers covers both
    // permanent weapons and temp slots.
    Task<ApiResponse> EquipWeapon(uint8_t index) override;
    Task<ApiResponse> EquipWear(EntityType wear) override;
    Task<ApiResponse> BuySkin(EntityType skin, bool useCards) override;
    Task<ApiResponse> EquipSkin(EntityType skin) override;

    Task<ApiResponse> ContractsClaim(EQuestGroup group, uint8_t index) override;
    Task<ApiResponse> ContractsClaimLine(EQuestGroup group, uint8_t index) override;
    Task<ApiResponse> ContractsReset(EQuestGroup group, bool pay) override;
    Task<ApiResponse> TasksClaim(EDailyGoal condition) override;
    Task<ApiResponse> TasksClaimDaily() override;
    Task<ApiResponse> TasksReset() override;
    Task<ApiResponse> MedalsClaim(BattleScoreTypeId condition) override;

    Task<ApiResponse> GetLeaderboard(EntityType matchId) override;
    Task<ApiResponse> ClaimLeaderboard(EntityType matchId) override;
    Task<ApiResponse> ClaimReward(EntityType matchId, uint8_t index) override;
    Task<ApiResponse> ClaimLineReward(EntityType matchId, uint8_t index) override;
    Task<ApiResponse> TryBuyMatchEnter(EntityType matchId) override;
    Task<ApiResponse> X3CoinsForAd() override;
    Task<ApiResponse> RestoreTickets() override;
    Task<ApiResponse> RestoreEnergy() override;

    Task<ApiResponse> SyncProfile() override;
    // Receives nine of the ten stores that RequestContext::Sync can send. Friends are not among
    // them, so a difference there cannot be seen from these arguments.
    Task<ApiResponse> Validate(const InfoStore& info, const SyncStore& sync, const StatsStore& stats,
                               const ResourcesStore& resources, const LootStore& loot,
                               const CharactersStore& characters, const ArsenalStore& arsenal,
                               const QuestsStore& quests, const MatchStore& matches) override;
    Task<ApiResponse> CheckTimers() override;
    Task<ApiResponse> RunCheat(const std::string& name, int32_t val1, int32_t val2) override;

    Task<ApiResponse> Friend_ChangeStatus(const std::string& publicId, FriendsStore::EFriendStatus newStatus) override;
    Task<ApiResponse> Friend_SendInvite(const std::string& publicId) override;
    Task<ApiResponse> Friend_InviteToRoom(const std::string& publicId, const std::string& roomId) override;

private:
    RequestContext _context;
    // Null unless the creator passes one, so it needs a check before use. The router does not
    // delete it.
    Agent* _stovelog;
};

}  // namespace profile
