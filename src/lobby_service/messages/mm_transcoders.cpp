/*
 * Turns match maker messages into calls on the receiver, and match lists into messages. A
 * request's body must already be in the serializer when Dispatch runs: Dispatch picks the table
 * entry by message number, reads the arguments, checks the player, sets the country and calls the
 * handler, whose task it returns. On the game's side, Receive reads the body itself and then
 * delivers it.
 */
#include "lobby_service/messages/mm_transcoders.h"

#include "services/analytics/analytics.h"
#include "services/outside/apps_flyer_integration.h"

namespace lobby_service {
namespace {

bool NamesAnotherPlayer(const auto& /*argument*/, PublicId /*player*/) {
    return false;
}
// Chosen over the template for a PublicId alone, so a match id or a flag is never compared with
// the player.
bool NamesAnotherPlayer(const PublicId& argument, PublicId player) {
    return argument != player;
}

// For these the handler gets "default", whatever country the caller passed.
bool ServedByDefaultRegion(EMatchMakerMessage type) {
    using enum EMatchMakerMessage;
    return type == SetReady || type == GetOpenMatches || type == GetPrivateMatches;
}

}  // namespace

// Filled by position, so the values must keep the order of the struct's fields.
ClientIdentity ClientIdentity::Current() {
    return {Analytics::InstallId(),  Analytics::ProtocolVersion, Analytics::AppVersion(),
            Analytics::AppKey(),     Analytics::AdvertisingId(), AppsFlyerIntegration::GetDeviceId(),
            Analytics::SessionKey(), Analytics::ContractKey()};
}

template <class TSerializer>
Task<ApiResponse> MmApiTranscoder<TSerializer>::GetMatchesEnvironment(uint8_t level) {
    this->StartBody().SetByte("level", level);
    return this->SendBody(EMatchMakerMessage::GetMatchesEnvironment, EChannel::Reliable);
}

template <class TSerializer>
Task<ApiResponse> MmApiTranscoder<TSerializer>::Dispatch(MessageHeader header, const std::string& countryCode,
                                                         std::optional<PublicId> signedIn) {
    const EMatchMakerMessage type{header.MessageType};
    Debug::Log("[MMApiTranscoder] - ReceiveAsync: {0} BodySize: {1}", EnumName(type), header.BodySize);
    CountMessageSize(Stovelog::DefaultInstance(), "RecvMsgSize", type, header);
    IMatchMakerApi& receiver = Linked(this->Receiver);
    // Handled first, since the step below writes a country into the last argument.
    if (type == EMatchMakerMessage::RunCheat) return mm_requests::kRunCheat.Deliver(this->Serializer, receiver);

    Task<ApiResponse> answer;
    const auto run = [&](const auto& message) {
        answer = message.Read(this->Serializer, [&](auto&... args) {
            if (signedIn && (NamesAnotherPlayer(args, *signedIn) || ...))
                return Answered(EMessageStatus::IncorrectArguments);
            // std::tie holds references, so this changes the argument itself before the call; for
            // SetReady, with four arguments, it is index 3.
            std::get<sizeof...(args) - 1>(std::tie(args...)) =
                ServedByDefaultRegion(type) ? kDefaultCountry : countryCode;
            return (receiver.*message.Operation)(args...);
        });
    };
    // Dispatch is no coroutine, so this throws out of the call itself, not through the task.
    if (!FindMessage(mm_requests::kRegional, header.MessageType, run))
        throw std::out_of_range("Unknown match maker request " + EnumName(type));
    return answer;
}

template <class TSerializer>
void MmClientApiTranscoder<TSerializer>::ReceiveMatches(const std::vector<RunningMatch>& matches) {
    // The count travels as one byte: of 300 matches, the first 255 are sent.
    const auto count = std::min<ptrdiff_t>(std::ssize(matches), UINT8_MAX);
    this->Push(mm_replies::kReceiveMatches, std::vector(matches.begin(), matches.begin() + count));
}

template <class TSerializer>
void MmClientApiTranscoder<TSerializer>::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    const std::string name = EnumName(EMatchMakerClientMessage{header.MessageType});
    // Index offset + 1 is read for the log, so with offset 8 the buffer needs 10 bytes.
    if (header.BodySize >= 2 && std::ssize(buffer) >= offset + 2) {
        Debug::Log("[MmClientApiTranscoder] - ReceiveAsync: {0}", static_cast<int>(buffer[offset + 1]));
    }
    Debug::Log("[MmClientApiTranscoder] - ReceiveAsync: {0}", name);
    if (!this->ReadBody(header, buffer, offset)) return;
    const auto deliver = [&](const auto& message) { message.Deliver(this->Serializer, Linked(this->Receiver)); };
    if (!FindMessage(mm_replies::kAll, header.MessageType, deliver))
        throw std::out_of_range("Unknown match maker message " + name);
}

// The member templates are defined here, so a further serializer needs its own instantiation here
// to link.
template class MmClientApiTranscoder<BinarySerializer>;
template class MmClientApiTranscoder<JsonSerializer>;
template class MmApiTranscoder<BinarySerializer>;
template class MmApiTranscoder<JsonSerializer>;

}  // namespace lobby_service
