/*
 * Reads a message to the battle server, finds its type in `battle_requests::kAll`, and has it
 * deliver itself to the receiver before its size is counted.
 */
#include "battle_protocol/messages/battle_api_transcoder.h"

#include "battle_protocol/messages/message_metrics.h"
#include "framework/serialization/json_serializer.h"

namespace battle_protocol {

template <class S>
void BattleApiTranscoder<S>::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    if (!this->ReadBody(header, buffer, offset)) return;
    const auto type = static_cast<EBattleApiMessage>(header.MessageType);
    {
        const TimerToken timer =
            Stovelog::IsConfigured() ? Stovelog::Timer(MessageMetricName("MsgExecTime", type)) : TimerToken();
        const auto deliver = [&](const auto& message) { message.Deliver(this->Serializer, Linked(this->Receiver)); };
        // A ping has nothing to deliver but is still counted; an unknown type throws and is not.
        if (type != EBattleApiMessage::Ping && !FindMessage(battle_requests::kAll, header.MessageType, deliver))
            throw std::out_of_range(Format("MessageId: {0}", type));
    }
    CountMessageBytes("RecvMsgSize", type, header.SizeWithHeader());
}

// The template's body is in this source file, so each serializer in use needs its line here.
template class BattleApiTranscoder<BinarySerializer>;
template class BattleApiTranscoder<JsonSerializer>;

}  // namespace battle_protocol
