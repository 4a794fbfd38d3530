/*
 * Sends the finished messages of a battle server and turns received ones back into calls on the
 * client's receiver. `Receive` reads the body into the serializer first, treats a few types by
 * hand, and finds the rest in the table `battle_replies::kAll`.
 */
#include "battle_protocol/messages/battle_client_api_transcoder.h"

#include "battle_protocol/messages/message_metrics.h"
#include "engine/frame/time.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"

namespace battle_protocol {

StorePtr& battle_replies::RawBytesOf(ISerializer& serializer) {
    // The cast gives null for any other serializer, such as the JSON one. The result is a
    // reference, so bytes taken through it move the serializer's own position.
    auto* binary = dynamic_cast<BinarySerializer*>(&serializer);
    if (!binary) throw SerializationError("Rewards have only a binary form");
    return binary->Cursor();
}

template <class S>
void BattleClientApiTranscoder<S>::Sent(EBattleClientApiMessage message, EChannel channel, MessageHeader header) {
    // The result of sending is dropped, so the size is counted below even if the send failed.
    static_cast<void>(this->Send(header, channel));
    if (message == EBattleClientApiMessage::Log) {
        Debug::Log("[BattleClientApiTranscoder] - Send: {0} size: {1}", EnumName(message), header.SizeWithHeader());
    }
    CountMessageBytes("SendMsgSize", message, header.SizeWithHeader());
}

template <class S>
void BattleClientApiTranscoder<S>::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    using enum EBattleClientApiMessage;
    if (!this->ReadBody(header, buffer, offset)) return;
    IBattleClientApi& client = Linked(this->Receiver);
    switch (static_cast<EBattleClientApiMessage>(header.MessageType)) {
        // Ping has no table entry, so without this case it would end in the throw below.
        case Ping: return;
        // The latency is stored before the call, so the receiver can already read it: a ping
        // started at 12.0 and answered at 12.5 gives 0.5.
        case PingInfo: BattlePing::Ping = Time::Now() - BattlePing::PingStartTime; return client.PingInfo();
        case MobDeath:
            return battle_replies::kMobDeath.Read(
                this->Serializer, [&](const battle::MobDeathEvent& death, uint16_t sender) {
                    Debug::Log("[{0}] - {1}: {2}", "BattleClientApiTranscoder", "R_MobDeath", death.Victim);
                    client.MobDeathEvent(death, sender);
                });
        case SyncNpcs:
            // A snapshot without NPCs tells the mirror nothing, and would only push out one that does.
            return battle_replies::kSyncNpcs.Read(this->Serializer, [&](const auto& npcs, float time, uint16_t sender) {
                if (!npcs.empty()) client.SyncNpcs(npcs, time, sender);
            });
        default: break;
    }
    const auto deliver = [&](const auto& message) { message.Deliver(this->Serializer, client); };
    // An id without an entry ends here: MobSpawn gives "MessageId: 114".
    if (!FindMessage(battle_replies::kAll, header.MessageType, deliver))
        throw std::out_of_range(Format("MessageId: {0}", header.MessageType));
}

// The bodies above are visible only here, so a further serializer needs its own line.
template class BattleClientApiTranscoder<BinarySerializer>;
template class BattleClientApiTranscoder<JsonSerializer>;

}  // namespace battle_protocol
