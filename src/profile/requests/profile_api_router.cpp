/*
 * Hands each client call to the controller in charge of it and returns that controller's answer.
 * Every call that needs a controller builds a new one from `_context`, so controllers share no
 * state of their own between calls; what lasts is in the context and the profile behind it. The
 * router checks no arguments, which leaves ranges and permissions to the controllers. Most calls
 * are coroutines around a plain answer, while the match calls pass on a task that
 * `MatchController` has already made.
 */
#include "profile/requests/profile_api_router.h"

#include "lobby_service/matches/match_controller.h"
#include "profile/controllers/account_controllers.h"
#include "profile/controllers/gear_controllers.h"
#include "profile/controllers/loot_controller.h"
#include "profile/controllers/quests_controller.h"

namespace profile {

// A coroutine keeps a reference parameter as a reference, not as a copy, so the string must stay
// alive until the task has run. The same goes for the other calls here that take strings by
// reference.
Task<ApiResponse> ProfileApiRouter::ChangeName(const std::string& name) {
    co_return InfoController(_context).ChangeName(name);
}

Task<ApiResponse> ProfileApiRouter::ChangeProfileIcon(uint16_t profileIconIndex) {
    co_return InfoController(_context).ChangeProfileIcon(profileIconIndex);
}

// The unnamed string is accepted but not used: the controller gets only the id and the choice of
// profile.
Task<ApiResponse> ProfileApiRouter::ConnectWithId(const ConnectionId& id, const std::string&,
                                                  EBoolean useCurrentProfile) {
    co_return InfoController(_context).ConnectWithId(id, useCurrentProfile);
}

Task<ApiResponse> ProfileApiRouter::SkipTutorial() {
    co_return StatsController(_context).SkipTutorial();
}

Task<ApiResponse> ProfileApiRouter::ApplyTimeInGame(uint32_t time) {
    co_return StatsController(_context).ApplyTimeInGame(time);
}

Task<ApiResponse> ProfileApiRouter::ApplyLaunchInGame() {
    co_return StatsController(_context).ApplyLaunchInGame();
}

Task<ApiResponse> ProfileApiRouter::ApplyFreeSkinSelected() {
    co_return StatsController(_context).ApplyFreeSkinSelected();
}

// Besides the context, this controller takes `_stovelog`, as `ArsenalController` does; the others
// are built from the context alone.
Task<ApiResponse> ProfileApiRouter::BuyConsumable(EntityType consumablePack) {
    co_return ResourcesController(_context, _stovelog).BuyConsumable(consumablePack);
}

Task<ApiResponse> ProfileApiRouter::BuySlot() {
    co_return LootController(_context).BuySlot();
}

Task<ApiResponse> ProfileApiRouter::AddBox(EntityType boxType) {
    co_return LootController(_context).AddBox(boxType);
}

Task<ApiResponse> ProfileApiRouter::BuyBox(EntityType boxType, uint8_t amount) {
    co_return LootController(_context).BuyBox(boxType, amount);
}

Task<ApiResponse> ProfileApiRouter::OpenBox(ELootBoxType boxGroup, uint8_t boxIndex) {
    co_return LootController(_context).OpenBox(boxGroup, boxIndex);
}

// Takes only an index, whereas `OpenBox` also needs the box group.
Task<ApiResponse> ProfileApiRouter::AccelerateBox(uint8_t boxIndex, bool isFull) {
    co_return LootController(_context).AccelerateBox(boxIndex, isFull);
}

Task<ApiResponse> ProfileApiRouter::GetDailyReward() {
    co_return LootController(_context).GetDailyReward();
}

Task<ApiResponse> ProfileApiRouter::ActivatePromocode(const std::string& promocode) {
    co_return LootController(_context).ActivatePromocode(promocode);
}

Task<ApiResponse> ProfileApiRouter::UpgradeWeaponModule(EntityType weapon, uint8_t module, bool useCards) {
    // The braces turn any byte into an `EWeaponModule`, even one that names no module, so the
    // controller sees the number just as it was sent.
    co_return ArsenalController(_context, _stovelog).UpgradeWeaponModule(weapon, EWeaponModule{module}, useCards);
}

Task<ApiResponse> ProfileApiRouter::BuyWeapon(EntityType weapon, bool useCards) {
    co_return ArsenalController(_context, _stovelog).BuyWeapon(weapon, useCards);
}

Task<ApiResponse> ProfileApiRouter::BuyWear(EntityType wear) {
    co_return ArsenalController(_context, _stovelog).BuyWear(wear);
}

Task<ApiResponse> ProfileApiRouter::ProlongTempWeapon(EntityType weapon, uint8_t startedProlongCount, bool isEquip) {
    co_return ArsenalController(_context, _stovelog).ProlongTempWeapon(weapon, startedProlongCount, isEquip);
}

Task<ApiResponse> ProfileApiRouter::ResetAllPerks() {
    co_return CharacterController(_context).ResetAllPerks();
}

Task<ApiResponse> ProfileApiRouter::UpgradePerk(uint8_t kind) {
    co_return CharacterController(_context).UpgradePerk(kind);
}

// Chosen by index, unlike wear and skins, which are named by their entity type.
Task<ApiResponse> ProfileApiRouter::EquipWeapon(uint8_t index) {
    co_return CharacterController(_context).EquipWeapon(index);
}

Task<ApiResponse> ProfileApiRouter::EquipWear(EntityType wear) {
    co_return CharacterController(_context).EquipWear(wear);
}

Task<ApiResponse> ProfileApiRouter::BuySkin(EntityType skin, bool useCards) {
    co_return CharacterController(_context).BuySkin(skin, useCards);
}

Task<ApiResponse> ProfileApiRouter::EquipSkin(EntityType skin) {
    co_return CharacterController(_context).EquipSkin(skin);
}

Task<ApiResponse> ProfileApiRouter::ContractsClaim(EQuestGroup group, uint8_t index) {
    co_return QuestsController(_context).ContractsClaim(group, index);
}

// The group is dropped and only the step's index is passed on, so the client's choice of group has
// no effect.
Task<ApiResponse> ProfileApiRouter::ContractsClaimLine(EQuestGroup, uint8_t index) {
    co_return QuestsController(_context).ContractsClaimLine(index);
}

// The group is passed on as received. The value matters: 255 is `QuestsStore::kAllGroups`, which
// `QuestsStore::ContractsReset` takes as the start of a new week, and `IsGroup` is false for it.
Task<ApiResponse> ProfileApiRouter::ContractsReset(EQuestGroup group, bool pay) {
    co_return QuestsController(_context).ContractsReset(group, pay);
}

Task<ApiResponse> ProfileApiRouter::TasksClaim(EDailyGoal condition) {
    co_return QuestsController(_context).TasksClaim(condition);
}

// Needs no goal argument: in `QuestsStore` the reward for the whole list has a fixed slot, 11, the
// last of the twelve.
Task<ApiResponse> ProfileApiRouter::TasksClaimDaily() {
    co_return QuestsController(_context).TasksClaimDaily();
}

Task<ApiResponse> ProfileApiRouter::TasksReset() {
    co_return QuestsController(_context).TasksReset();
}

// On the store's side `QuestsStore::MedalsTryClaim` returns false for every condition.
Task<ApiResponse> ProfileApiRouter::MedalsClaim(BattleScoreTypeId condition) {
    co_return QuestsController(_context).MedalsClaim(condition);
}

// Not a coroutine, as `MatchController` returns a task itself. An exception thrown before that
// task exists therefore leaves this call directly instead of going to a coroutine's promise; this
// holds for all the match calls below.
Task<ApiResponse> ProfileApiRouter::GetLeaderboard(EntityType matchId) {
    return MatchController(_context).GetLeaderboard(matchId);
}

Task<ApiResponse> ProfileApiRouter::ClaimLeaderboard(EntityType matchId) {
    return MatchController(_context).ClaimLeaderboard(matchId);
}

Task<ApiResponse> ProfileApiRouter::ClaimReward(EntityType matchId, uint8_t index) {
    return MatchController(_context).ClaimReward(matchId, index);
}

// Has the same parameters as `ClaimReward`, so the compiler would not notice if the two were mixed
// up.
Task<ApiResponse> ProfileApiRouter::ClaimLineReward(EntityType matchId, uint8_t index) {
    return MatchController(_context).ClaimLineReward(matchId, index);
}

Task<ApiResponse> ProfileApiRouter::TryBuyMatchEnter(EntityType matchId) {
    return MatchController(_context).TryBuyMatchEnter(matchId);
}

Task<ApiResponse> ProfileApiRouter::X3CoinsForAd() {
    return MatchController(_context).X3CoinsForAd();
}

Task<ApiResponse> ProfileApiRouter::RestoreTickets() {
    return MatchController(_context).RestoreTickets();
}

Task<ApiResponse> ProfileApiRouter::RestoreEnergy() {
    return MatchController(_context).RestoreEnergy();
}

Task<ApiResponse> ProfileApiRouter::SyncProfile() {
    co_return SyncController(_context).SyncProfile();
}

// None of the nine stores sent is read, as the missing parameter names show. `SyncController`
// works from the context alone, so the client's copies cannot reach the server's profile through
// this call.
Task<ApiResponse> ProfileApiRouter::Validate(const InfoStore&, const SyncStore&, const StatsStore&,
                                             const ResourcesStore&, const LootStore&, const CharactersStore&,
                                             const ArsenalStore&, const QuestsStore&, const MatchStore&) {
    co_return SyncController(_context).Validate();
}

Task<ApiResponse> ProfileApiRouter::CheckTimers() {
    co_return SyncController(_context).CheckTimers();
}

Task<ApiResponse> ProfileApiRouter::RunCheat(const std::string&, int32_t, int32_t) {
    // The status becomes the whole answer. No controller is built, so the profile stays untouched
    // whatever the arguments say.
    co_return EMessageStatus::Ok;  // there are no cheats
}

Task<ApiResponse> ProfileApiRouter::Friend_ChangeStatus(const std::string& publicId,
                                                        FriendsStore::EFriendStatus newStatus) {
    co_return FriendsController(_context).Friend_ChangeStatus(publicId, newStatus);
}

Task<ApiResponse> ProfileApiRouter::Friend_SendInvite(const std::string& publicId) {
    co_return FriendsController(_context).Friend_SendInvite(publicId);
}

// Both ids are strings, so their order matters: first the friend's public id, then the room.
Task<ApiResponse> ProfileApiRouter::Friend_InviteToRoom(const std::string& publicId, const std::string& roomId) {
    co_return FriendsController(_context).Friend_InviteToRoom(publicId, roomId);
}

}  // namespace profile
