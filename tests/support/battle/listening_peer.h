#pragma once

#include <bitset>
#include <optional>

#include "battle_protocol/messages/battle_client_api.h"
#include "framework/messages/peer.h"

namespace battle {

/// A connection to the battle server that notes what it is sent, and the last status above all.
struct ListeningPeer final : Peer {
    Task<ApiResponse> Send(EChannel, MessageHeader header, std::span<uint8_t> buffer, int) override {
        ++Heard;
        Types.set(header.MessageType);
        if (header.MessageType == static_cast<uint8_t>(EBattleClientApiMessage::StatusMessage)) {
            Status = static_cast<EMessageStatus>(buffer[MessageHeader::SizeHeader + 1]);
        }
        return Answered();
    }
    ETransceiverState State() const override { return Link; }
    void SetState(ETransceiverState state) override { Link = state; }
    void Disconnect() override { Link = ETransceiverState::Disconnected; }
    bool Prove() override { return IsProven = IsProvable; }
    void Receive(MessageHeader, std::span<const uint8_t>, int) override {}
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override {}
    void SetSender(ISender*) override {}
    void SetReceiver(IReceiver*) override {}

    ETransceiverState Link = ETransceiverState::Connected;
    std::optional<EMessageStatus> Status;
    int Heard = 0;
    bool IsProvable = true;  // whether its transport lets it play a seat
    bool IsProven = false;
    std::bitset<256> Types;  // of the messages heard

    bool HasHeard(EBattleClientApiMessage type) const { return Types.test(static_cast<uint8_t>(type)); }
};

}  // namespace battle
