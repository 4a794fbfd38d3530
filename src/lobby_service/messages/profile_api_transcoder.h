/*
 * Implements IProfileApi by turning each call into a message, and hands received messages on to
 * the real receiver. Every request method does the same thing: it passes its descriptor from
 * profile_requests and its arguments to Request, which supplies the returned task. The descriptor
 * holds the message id, the interface method and the field layout, so the methods here contain no
 * encoding of their own. Incoming requests arrive through ReceiveAsync, or through AwaitReply when
 * the answer is to go back by way of ClientApi.
 */
#pragma once

#include "lobby_service/messages/profile_client_api_transcoder.h"

namespace lobby_service {

/// Carries the game's requests to the profile service, whose timers it brings up to date before each.
template <class TSerializer>
class ProfileApiTranscoder
    : public ARequestTranscoder<TSerializer, IProfileApi, ProfileClientApiTranscoder<TSerializer>> {
    using Base = typename ProfileApiTranscoder::ARequestTranscoder;
    using Base::Request;

public:
    /// Metrics are taken only with an agent.
    ProfileApiTranscoder(ISender* sender, IProfileApi* receiver, Agent* stovelog = nullptr)
        : Base("ProfileApiTranscoder", sender, receiver), _stovelog(stovelog) {}

    // Request is called directly and not from a coroutine body, so the call itself starts the
    // work, not the awaiting of the task. The same holds for the methods below.
    Task<ApiResponse> ChangeName(const std::string& name) override {
        return Request(profile_requests::kChangeName, name);
    }
    Task<ApiResponse> ChangeProfileIcon(uint16_t profileIconIndex) override {
        return Request(profile_requests::kChangeProfileIcon, profileIconIndex);
    }
    // Arguments go in the order of the parameters, though the descriptor writes useCurrentProfile
    // before advId. The reordering belongs to kConnectWithId alone; repeating it here would hand
    // its fields the wrong values.
    Task<ApiResponse> ConnectWithId(const ConnectionId& id, const std::string& advId,
                                    EBoolean useCurrentProfile) override {
        return Request(profile_requests::kConnectWithId, id, advId, useCurrentProfile);
    }
    // Without arguments the descriptor alone defines the message.
    Task<ApiResponse> SkipTutorial() override { return Request(profile_requests::kSkipTutorial); }
    Task<ApiResponse> ApplyTimeInGame(uint32_t time) override {
        return Request(profile_requests::kApplyTimeInGame, time);
    }
    Task<ApiResponse> ApplyLaunchInGame() override { return Request(profile_requests::kApplyLaunchInGame); }
    Task<ApiResponse> ApplyFreeSkinSelected() override { return Request(profile_requests::kApplyFreeSkinSelected); }

    Task<ApiResponse> BuyConsumable(EntityType consumablePack) override {
        return Request(profile_requests::kBuyConsumable, consumablePack);
    }
    Task<ApiResponse> BuySlot() override { return Request(profile_requests::kBuySlot); }
    Task<ApiResponse> AddBox(EntityType boxType) override { return Request(profile_requests::kAddBox, boxType); }
    // Both values are passed with their declared types. Widening amount here would no longer match
    // the uint8_t of the interface method that the descriptor points to.
    Task<ApiResponse> BuyBox(EntityType boxType, uint8_t amount) override {
        return Request(profile_requests::kBuyBox, boxType, amount);
    }
    Task<ApiResponse> OpenBox(ELootBoxType boxGroup, uint8_t boxIndex) override {
        return Request(profile_requests::kOpenBox, boxGroup, boxIndex);
    }
    // The descriptor is named after the method, while the id inside it is AccelerateLootBox.
    Task<ApiResponse> AccelerateBox(uint8_t boxIndex, bool isFull) override {
        return Request(profile_requests::kAccelerateBox, boxIndex, isFull);
    }
    Task<ApiResponse> GetDailyReward() override { return Request(profile_requests::kGetDailyReward); }
    Task<ApiResponse> ActivatePromocode(const std::string& promocode) override {
        return Request(profile_requests::kActivatePromocode, promocode);
    }

    // The module is a uint8_t and useCards a bool. The two convert to each other implicitly, so
    // swapping them would not necessarily be caught by the compiler.
    Task<ApiResponse> UpgradeWeaponModule(EntityType weapon, uint8_t module, bool useCards) override {
        return Request(profile_requests::kUpgradeWeaponModule, weapon, module, useCards);
    }
    Task<ApiResponse> BuyWeapon(EntityType weapon, bool useCards) override {
        return Request(profile_requests::kBuyWeapon, weapon, useCards);
    }
    Task<ApiResponse> BuyWear(EntityType wear) override { return Request(profile_requests::kBuyWear, wear); }
    // The same caution applies to startedProlongCount and isEquip: a count of 3 taken as a bool
    // would become true, and the number would be lost.
    Task<ApiResponse> ProlongTempWeapon(EntityType weapon, uint8_t startedProlongCount, bool isEquip) override {
        return Request(profile_requests::kProlongTempWeapon, weapon, startedProlongCount, isEquip);
    }
    Task<ApiResponse> ResetAllPerks() override { return Request(profile_requests::kResetAllPerks); }
    // The kind is sent under the key "element", so look for that name in a JSON message.
    Task<ApiResponse> UpgradePerk(uint8_t kind) override { return Request(profile_requests::kUpgradePerk, kind); }
    Task<ApiResponse> EquipWeapon(uint8_t index) override { return Request(profile_requests::kEquipWeapon, index); }
    Task<ApiResponse> EquipWear(EntityType wear) override { return Request(profile_requests::kEquipWear, wear); }
    Task<ApiResponse> BuySkin(EntityType skin, bool useCards) override {
        return Request(profile_requests::kBuySkin, skin, useCards);
    }
    Task<ApiResponse> EquipSkin(EntityType skin) override { return Request(profile_requests::kEquipSkin, skin); }

    // The group comes first and the index second, as in ContractsClaimLine. The two requests have
    // the same fields and differ only in their message id.
    Task<ApiResponse> ContractsClaim(EQuestGroup group, uint8_t index) override {
        return Request(profile_requests::kContractsClaim, group, index);
    }
    Task<ApiResponse> ContractsClaimLine(EQuestGroup group, uint8_t index) override {
        return Request(profile_requests::kContractsClaimLine, group, index);
    }
    Task<ApiResponse> ContractsReset(EQuestGroup group, bool pay) override {
        return Request(profile_requests::kContractsReset, group, pay);
    }
    Task<ApiResponse> TasksClaim(EDailyGoal condition) override {
        return Request(profile_requests::kTasksClaim, condition);
    }
    Task<ApiResponse> TasksClaimDaily() override { return Request(profile_requests::kTasksClaimDaily); }
    Task<ApiResponse> TasksReset() override { return Request(profile_requests::kTasksReset); }
    Task<ApiResponse> MedalsClaim(BattleScoreTypeId condition) override {
        return Request(profile_requests::kMedalsClaim, condition);
    }

    // Shares its argument type with ClaimLeaderboard, but the two descriptors use different keys
    // for it, "eventId" and "Id".
    Task<ApiResponse> GetLeaderboard(EntityType matchId) override {
        return Request(profile_requests::kGetLeaderboard, matchId);
    }
    Task<ApiResponse> ClaimLeaderboard(EntityType matchId) override {
        return Request(profile_requests::kClaimLeaderboard, matchId);
    }
    // ClaimReward and ClaimLineReward have identical arguments and keys, so the descriptor chosen
    // here is all that tells them apart on the wire.
    Task<ApiResponse> ClaimReward(EntityType matchId, uint8_t index) override {
        return Request(profile_requests::kClaimReward, matchId, index);
    }
    Task<ApiResponse> ClaimLineReward(EntityType matchId, uint8_t index) override {
        return Request(profile_requests::kClaimLineReward, matchId, index);
    }
    Task<ApiResponse> TryBuyMatchEnter(EntityType matchId) override {
        return Request(profile_requests::kTryBuyMatchEnter, matchId);
    }
    Task<ApiResponse> X3CoinsForAd() override { return Request(profile_requests::kX3CoinsForAd); }
    Task<ApiResponse> RestoreTickets() override { return Request(profile_requests::kRestoreTickets); }
    Task<ApiResponse> RestoreEnergy() override { return Request(profile_requests::kRestoreEnergy); }

    Task<ApiResponse> SyncProfile() override { return Request(profile_requests::kSyncProfile); }
    // Passes nine stores by reference in the order of the keys in kValidate. Each store has a type
    // of its own, so the pairing of store and key depends purely on position: the fifth argument,
    // loot, belongs to the fifth key, "Loot".
    Task<ApiResponse> Validate(const InfoStore& info, const SyncStore& sync, const StatsStore& stats,
                               const ResourcesStore& resources, const LootStore& loot,
                               const CharactersStore& characters, const ArsenalStore& arsenal,
                               const QuestsStore& quests, const MatchStore& matches) override {
        return Request(profile_requests::kValidate, info, sync, stats, resources, loot, characters, arsenal, quests,
                       matches);
    }
    Task<ApiResponse> CheckTimers() override { return Request(profile_requests::kCheckTimers); }
    // The name has no fixed length, so its descriptor aligns before the two integers that follow
    // it.
    Task<ApiResponse> RunCheat(const std::string& name, int32_t val1, int32_t val2) override {
        return Request(profile_requests::kRunCheat, name, val1, val2);
    }

    // The new status is sent as a value next to the friend's id, so one message serves every
    // change of status.
    Task<ApiResponse> Friend_ChangeStatus(const std::string& publicId, FriendsStore::EFriendStatus newStatus) override {
        return Request(profile_requests::kFriend_ChangeStatus, publicId, newStatus);
    }
    Task<ApiResponse> Friend_SendInvite(const std::string& publicId) override {
        return Request(profile_requests::kFriend_SendInvite, publicId);
    }
    // Both arguments are strings and must stay in this order; swapped, they would compile and send
    // the room's id as the friend's.
    Task<ApiResponse> Friend_InviteToRoom(const std::string& publicId, const std::string& roomId) override {
        return Request(profile_requests::kFriend_InviteToRoom, publicId, roomId);
    }

protected:
    Task<ApiResponse> ReceiveAsync(MessageHeader header) override;
    // Unlike the match maker's transcoder, which answers ServerFail on the spot when read is
    // false, this one passes the flag on and leaves the choice to ReceiveRead.
    Task<> AwaitReply(MessageHeader header, bool read) override {
        // The callback captures a bare `this`, so the transcoder has to outlive any call the
        // helper makes to it. `this->` is also needed for ReceiveRead, which comes from a base
        // that depends on TSerializer.
        return ProfileAwaitHelper::ReceiveAsync<TSerializer>(
            header, [this, read](MessageHeader request) { return this->ReceiveRead(request, read); }, this->ClientApi);
    }

private:
    // Null unless the constructor was given an agent, so it must be tested before use. The class
    // declares no destructor that would free it; whoever passes the agent keeps it alive while the
    // transcoder uses it.
    Agent* _stovelog;
};

// Other translation units rely on instantiations made elsewhere. ReceiveAsync has no body in this
// header, so using a third serializer needs another explicit instantiation beside that body.
extern template class ProfileApiTranscoder<BinarySerializer>;
extern template class ProfileApiTranscoder<JsonSerializer>;

}  // namespace lobby_service
