#pragma once

#include "battle_protocol/messages/battle_api.h"
#include "framework/messages/transcoder.h"
#include "framework/serialization/binary_serializer.h"

namespace battle_protocol {

/// Writes a client's requests, and reads them on the server. Battles use the binary form; JSON is for looking at.
template <class TSerializer = BinarySerializer>
class BattleApiTranscoder final : public ATranscoder<TSerializer, IBattleApi>, public IBattleApi {
public:
    explicit BattleApiTranscoder(IBattleApi* receiver) : BattleApiTranscoder(nullptr, receiver) {}
    BattleApiTranscoder(ISender* sender, IBattleApi* receiver)
        : ATranscoder<TSerializer, IBattleApi>(sender, receiver) {}

    void StartPlay(const std::optional<std::string>& publicId, uint32_t matchSession, Guid joinKey,
                   bool testPlayer) override;
    void RequestBattleExit(PlayerId player) override;
    void SendInput(const NetInputData& input) override;
    void ForceRespawn(PlayerId player) override;
    void ReadyRespawn(PlayerId player) override;
    void BuyMedKit(PlayerId player) override;
    void BuyAmmo(PlayerId player) override;
    void BuyDrones(PlayerId player) override;
    void ResultsReceived() override;
    void RunCheat(PlayerId player, const std::optional<std::string>& name, int val1, int val2) override;

    /// Throws for a message that it cannot read, before the receiver hears of it.
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

private:
    void Post(EBattleApiMessage message, EChannel channel = EChannel::Reliable);
    void PostAbout(EBattleApiMessage message, PlayerId player);
    void Dispatch(EBattleApiMessage message);
};

}  // namespace battle_protocol
