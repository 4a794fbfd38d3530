/*
 * Sends the profile service's answers and store updates to the game and takes them in again at the
 * other end. Statuses go through ReplyTo with a sid, everything else through Push without one,
 * each with a descriptor from profile_replies. Messages leave in the order the service makes its
 * calls, so a request's syncs must be called before its status.
 */
#pragma once

#include "lobby_service/messages/lobby_transcoder.h"
#include "lobby_service/messages/profile_messages.h"

namespace lobby_service {

/// Carries what the profile service tells the game.
template <class TSerializer>
class ProfileClientApiTranscoder final : public AReplyTranscoder<TSerializer, IProfileClientApi> {
public:
    using ERequest = EProfileApiMessage;
    using AReplyTranscoder<TSerializer, IProfileClientApi>::AReplyTranscoder;

    // The sid only tells ReplyTo which request is answered; the fields of the message are msg and
    // status.
    void StatusMessage(ERequest msg, EMessageStatus status, uint32_t msgSid) {
        this->ReplyTo(msgSid, profile_replies::kStatusMessage, msg, status);
    }
    // Passes 0 as the sid, since the interface call does not say which request it belongs to.
    void StatusMessage(ERequest msg, EMessageStatus status) override { StatusMessage(msg, status, 0); }
    void SyncInfo(const InfoStore& store) override { this->Push(profile_replies::kSyncInfo, store); }
    void SyncStats(const StatsStore& store) override { this->Push(profile_replies::kSyncStats, store); }
    void SyncResources(const ResourcesStore& store) override { this->Push(profile_replies::kSyncResources, store); }
    void SyncLoot(const LootStore& store) override { this->Push(profile_replies::kSyncLoot, store); }
    void SyncSync(const SyncStore& store) override { this->Push(profile_replies::kSyncSync, store); }
    void SyncArsenal(const ArsenalStore& store) override { this->Push(profile_replies::kSyncArsenal, store); }
    void SyncCharacters(const CharactersStore& store) override { this->Push(profile_replies::kSyncCharacters, store); }
    void SyncQuests(const QuestsStore& store) override { this->Push(profile_replies::kSyncQuests, store); }
    void SyncMatches(const MatchStore& store) override { this->Push(profile_replies::kSyncMatches, store); }
    void SyncFriends(const FriendsStore& store) override { this->Push(profile_replies::kSyncFriends, store); }
    void SyncWeapon(const WeaponItem& weapon) override { this->Push(profile_replies::kSyncWeapon, weapon); }
    /// Only the first 255 rows travel.
    void SyncLeaderboard(EntityType id, const ScoreResult& leaderboard) override;
    // Arguments keep the order of the parameters here; the descriptor itself writes the loot
    // first.
    void GainedLoot(EGainLootMessageType msg, const LootReward& lootResult) override {
        this->Push(profile_replies::kGainedLoot, msg, lootResult);
    }
    void DuplicateInfo(uint64_t uid, const ProfileDuplicateData& duplicateData) override {
        this->Push(profile_replies::kDuplicateInfo, uid, duplicateData);
    }
    // Deliberately sends nothing: profile_replies has no descriptor for it, yet the override must
    // exist because the interface method is pure virtual.
    void LogError(const std::string&) override {}

    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    // Takes part in handling errors on the game's end, where the match maker's request transcoder
    // throws from the method of the same name.
    void ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
};

extern template class ProfileClientApiTranscoder<BinarySerializer>;
extern template class ProfileClientApiTranscoder<JsonSerializer>;

}  // namespace lobby_service
