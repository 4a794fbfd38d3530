#include "framework/messages/links.h"

namespace framework {

Task<ApiResponse> Answered(ApiResponse response) {
    co_return response;
}

ETransceiverState DefaultTransceiver::State() const {
    const auto* next = dynamic_cast<const ITransceiver*>(Sender);
    return next ? next->State() : ETransceiverState::Connected;
}

void DefaultTransceiver::SetState(ETransceiverState state) {
    if (auto* next = dynamic_cast<ITransceiver*>(Sender)) next->SetState(state);
}

Task<ApiResponse> DefaultTransceiver::Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                                           int bytesToSend) {
    return Linked(Sender).Send(channel, header, buffer, bytesToSend);
}

void DefaultTransceiver::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    Linked(Receiver).Receive(header, buffer, offset);
}

void DefaultTransceiver::ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    Linked(Receiver).ReceiveError(header, buffer, offset);
}

NullSender* NullSender::Instance() {
    static NullSender instance;
    return &instance;
}

}  // namespace framework
