// A client may post the lobby host anything.

#include "framework/log/debug.h"
#include "lobby_host/envelope.h"
#include "lobby_service/messages/message_ids.h"
#include "support/framework/fuzzed_message.h"

namespace lobby_host {
namespace {

using lobby_service::EMatchMakerMessage;
using lobby_service::EProfileApiMessage;

/// The connect, and a few requests of each service; lobby_envelope.dict names the fields that envelopes carry.
constexpr auto kTypes =
    MessageTypes(ESystemMessage::Connect, ESystemMessage::CreateAccount, EProfileApiMessage::ChangeName,
                 EProfileApiMessage::BuyWeapon, EProfileApiMessage::SyncProfile, EProfileApiMessage::Validate,
                 EMatchMakerMessage::StartMatch, EMatchMakerMessage::JoinMatch);
constexpr uint8_t kWholeBody = 0x80;
constexpr uint8_t kSystem = 0x40;

/// The rest of the input as the data of an envelope whose header the first byte picks.
std::string Enveloped(uint8_t first, std::string_view data) {
    MessageHeader header = FuzzedMessage::TryMake({&first, 1}, kTypes, ENetworkEncoding::Json, 1)->Header();
    header.SetIsSystemMessage((first & kSystem) != 0);
    return R"({"Session":"s","Header":)" + header.ToString() + R"(,"Data":)" + std::string(data) + "}";
}

}  // namespace
}  // namespace lobby_host

/// With the first byte's high bit set, the rest is the whole body of the POST. Without it, the rest is the data of a
/// well-formed envelope, so that it gets past the envelope's own checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lobby_host;
    [[maybe_unused]] static const bool isQuiet = (framework::Debug::UseSettings({}), true);
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string body = (data[0] & kWholeBody) != 0 ? std::string(rest) : Enveloped(data[0], rest);
    if (const auto envelope = Envelope::TryParse(body)) {
        envelope->Text("Session");
        envelope->Header.ProfileMsgSid();
    }
    return 0;
}
