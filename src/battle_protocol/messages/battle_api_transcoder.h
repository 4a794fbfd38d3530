#pragma once

#include "battle_protocol/messages/battle_messages.h"
#include "framework/messages/transcoder.h"
#include "framework/serialization/binary_serializer.h"

namespace battle_protocol {

/// Writes a client's requests, and reads them on the server. Battles use the binary form; JSON is for looking at.
template <class TSerializer = BinarySerializer>
class BattleApiTranscoder final : public AApiTranscoder<TSerializer, IBattleApi> {
public:
    using AApiTranscoder<TSerializer, IBattleApi>::AApiTranscoder;

    void StartPlay(const std::optional<std::string>& publicId, uint32_t matchSession, Guid joinKey,
                   bool testPlayer) override {
        Post(battle_requests::kStartPlay, publicId, matchSession, joinKey, testPlayer);
    }
    void SendInput(const NetInputData& input) override {
        // A lost input costs a moment of aim, which the next one mends; a lost shot would be lost for good.
        PostOn(input.FireDirection != Vec3() ? EChannel::Reliable : EChannel::Unreliable, battle_requests::kInput,
               input);
    }
    void RequestBattleExit(PlayerId player) override { Post(battle_requests::kRequestBattleEnd, player); }
    void ForceRespawn(PlayerId player) override { Post(battle_requests::kForceRespawn, player); }
    void ReadyRespawn(PlayerId player) override { Post(battle_requests::kReadyRespawn, player); }
    void BuyMedKit(PlayerId player) override { Post(battle_requests::kBuyMedkit, player); }
    void BuyAmmo(PlayerId player) override { Post(battle_requests::kBuyAmmo, player); }
    void BuyDrones(PlayerId player) override { Post(battle_requests::kBuyDrones, player); }
    void ResultsReceived() override { Post(battle_requests::kResultsReceived); }
    void RunCheat(PlayerId player, const std::optional<std::string>& name, int val1, int val2) override {
        Post(battle_requests::kRunCheat, player, name, val1, val2);
    }

    /// Throws for a message that it cannot read, before the receiver hears of it.
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

private:
    void Post(const auto& message, const auto&... args) { PostOn(message.Channel, message, args...); }
    /// Answers are messages of their own.
    template <class TMessage>
    void PostOn(EChannel channel, const TMessage& message, const auto&... args) {
        if constexpr (!TMessage::kHasBody) {
            static_cast<void>(this->SendEmptyMessage(message.Id, channel));
        } else {
            message.Write(this->StartBody(), args...);
            static_cast<void>(this->SendBody(message.Id, channel));
        }
    }
};

}  // namespace battle_protocol
