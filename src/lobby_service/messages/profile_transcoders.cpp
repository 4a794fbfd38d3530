/*
 * Routes profile messages between serialized form and the API objects that handle them. On the
 * service side a message is looked up by type and delivered to the linked receiver, whose task
 * goes back to the caller. On the client side replies are pushed out, and incoming ones are read
 * and delivered the same way. An unknown type throws on the service side but is only logged on the
 * client side.
 */
#include "lobby_service/messages/profile_api_transcoder.h"

namespace lobby_service {

template <class TSerializer>
Task<ApiResponse> ProfileApiTranscoder<TSerializer>::ReceiveAsync(MessageHeader header) {
    const EProfileApiMessage type{header.MessageType};
    IProfileApi& receiver = Linked(this->Receiver);
    CountMessageSize(_stovelog, "RecvMsgSize", type, header);
    // The timer check comes before delivery, and its result is kept in _pending instead of being
    // awaited here. A CheckTimers message skips this step.
    if (type != EProfileApiMessage::CheckTimers)
        Guarded("CheckTimers", [&] { this->_pending.Add(receiver.CheckTimers()); });

    // The token dies when this function returns, not when the returned task completes.
    const TimerToken timer = _stovelog ? _stovelog->Timer("MsgExecTime." + EnumName(type)) : TimerToken();
    Task<ApiResponse> answer;
    const auto run = [&](const auto& message) { answer = message.Deliver(this->Serializer, receiver); };
    if (!FindMessage(profile_requests::kAll, header.MessageType, run)) {
        throw std::invalid_argument(Format("Unknown message type {0}, encoding {1}, size {2}", EnumName(type),
                                           EnumName(header.Encoding()), header.BodySize));
    }
    return answer;
}

template <class TSerializer>
void ProfileClientApiTranscoder<TSerializer>::SyncLeaderboard(EntityType id, const ScoreResult& leaderboard) {
    ScoreResult capped = leaderboard;
    // Shortens only the copy and never grows it: 300 entries become 255, 40 stay 40.
    capped.Top.resize(std::min<size_t>(capped.Top.size(), UINT8_MAX));
    this->Push(profile_replies::kSyncLeaderboard, id, capped);
}

template <class TSerializer>
void ProfileClientApiTranscoder<TSerializer>::Receive(MessageHeader header, std::span<const uint8_t> buffer,
                                                      int offset) {
    if (header.IsSystemMessage()) {
        return Debug::LogError(
            "[ProfileClientApiTranscoder] - Receive: Can not handle system messages! sys msg type: {0}",
            header.MessageType);
    }
    Debug::LogNetwork("[ProfileClientApiTranscoder] - ReceiveAsync: {0}",
                      EnumName(EProfileClientApiMessage{header.MessageType}));
    // A body that can't be read ends here, before any delivery.
    if (!this->ReadBody(header, buffer, offset)) return;
    const auto deliver = [&](const auto& message) { message.Deliver(this->Serializer, Linked(this->Receiver)); };
    if (!FindMessage(profile_replies::kAll, header.MessageType, deliver)) {
        Debug::LogError("[ProfileClientApiTranscoder] - Receive: Unrecognized Message type: {0}", header.MessageType);
    }
}

template <class TSerializer>
void ProfileClientApiTranscoder<TSerializer>::ReceiveError(MessageHeader header, std::span<const uint8_t>, int) {
    Debug::LogError("[ProfileClientApiTranscoder] - ReceiveError: Message {0} send timeout",
                    EnumName(ERequest{header.MessageType}));
}

// The member definitions live in this source file, so another serializer needs its own
// instantiation here to link.
template class ProfileClientApiTranscoder<BinarySerializer>;
template class ProfileClientApiTranscoder<JsonSerializer>;
template class ProfileApiTranscoder<BinarySerializer>;
template class ProfileApiTranscoder<JsonSerializer>;

}  // namespace lobby_service
