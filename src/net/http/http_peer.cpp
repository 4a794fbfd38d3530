/*
 * Turns outgoing messages into JSON envelopes and passes replies inward to the linked receiver.
 * Send only queues an envelope, in the system or the ordinary list, for the protocol's client to
 * post later. Both directions share one session key: Receive stores the key that a reply carries,
 * Envelope puts it into later messages, and SetState clears it on a change to any state but
 * Connected.
 */
#include "net/http/http_peer.h"

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/platform/guid.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/game_core.h"
#include "net/http/secrets.h"
#include "net/manager/network_manager.h"
#include "services/analytics/analytics.h"
#include "services/outside/apps_flyer_integration.h"

namespace net {
namespace {

// SetState clears Key but leaves Run alone, so a request resent after a reconnection still carries
// the same Run.
struct HttpSession {
    std::string Key;
    // With a request's number, it lets the host apply a resent request only once: a request resent after its reply
    // was lost would otherwise pay or charge a second time.
    Guid Run = Guid::NewGuid();
};

/// The body's JSON, without the filler that pads a message to eight bytes.
std::string_view BodyText(std::span<const uint8_t> message) {
    constexpr size_t kMaxFiller = 8;
    const std::string_view body(reinterpret_cast<const char*>(message.data()) + MessageHeader::SizeHeader,
                                message.size() - MessageHeader::SizeHeader);
    // A closing brace counts only within the last eight bytes. In a 16-byte body whose last brace
    // is at index 12, the filler may start at 8, so 13 bytes are kept; with no brace there, the
    // last eight bytes are cut.
    const size_t fillerStart = body.size() - std::min(body.size(), kMaxFiller);
    const size_t brace = body.rfind('}');
    return body.substr(0, brace != std::string_view::npos && brace >= fillerStart ? brace + 1 : fillerStart);
}

std::string Envelope(MessageHeader header, std::span<const uint8_t> message) {
    std::string text = "{\"Header\": " + header.ToString();
    const auto add = [&](std::string_view key, std::string_view json) {
        text.append(",\n\"").append(key).append("\": ").append(json);
    };
    // Quotes and escapes the value, while add pastes ready JSON. Invalid UTF-8 is replaced, as the
    // default handler would throw and lose the message.
    const auto addText = [&](std::string_view key, const std::string& value) {
        add(key, nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    };
    addText("GdInfoVersion", std::to_string(GameCore::InfoVersion()));
    addText("AppVersion", Analytics::AppVersion());
    addText("AnalyticsSession", Analytics::SessionKey());
    addText("AnalyticsAppKey", Analytics::AppKey());
    addText("AnalyticsIDFV", Analytics::Idfv());
    addText("AnalyticsInstall", Analytics::InstallId());
    addText("Run", Service<HttpSession>().Run.ToString());
    addText("AppsFlyerId", AppsFlyerIntegration::GetDeviceId());
    // At most one of the two goes along: the connection id serves only while there is no session.
    if (!HttpPeer::Session().empty()) {
        addText("Session", HttpPeer::Session());
    } else if (const auto& id = NetworkManager::UserAuthorizedId()) {
        addText("ConnectionId", id->EncodeToString());
    }
    if (message.size() > MessageHeader::SizeHeader) add("Data", BodyText(message));
    return text + "}";
}

}  // namespace

HttpPeer::HttpPeer(std::function<std::string()> addressFunc, int port)
    : _addressFunc(std::move(addressFunc)), _port(port) {}

std::string& HttpPeer::Session() {
    return Service<HttpSession>().Key;
}

std::string HttpPeer::Address() const {
    // Tested at each use, not once: an address that gains its port later (a custom server) would get a second one.
    const std::string address = _addressFunc();
    // With port 80, "host" becomes "host:80", while "host:8080" stays as it is. An empty address
    // with port 0 gives ":0", which Send takes for the server side.
    return address.find(':') != std::string::npos ? address : Format("{0}:{1}", address, _port);
}

std::string HttpPeer::Url() const {
    const std::string address = Address();
    return address.find("://") != std::string::npos ? address : "http://" + address;
}

void HttpPeer::SetOutput(std::vector<std::string>* systemMessages, std::vector<std::string>* messages) {
    _systemMessagesData = systemMessages;
    _messagesData = messages;
}

void HttpPeer::SetState(ETransceiverState state) {
    // The override applies before the comparison, so a peer pinned to Connected ignores the
    // Disconnected that a failed request writes, and the shared session survives.
    state = StaticState.value_or(state);
    if (state == _state) return;
    _state = state;
    if (state != ETransceiverState::Connected) Session().clear();
    if (_transceiver) _transceiver->SetState(state);
}

void HttpPeer::SetReceiver(IReceiver* receiver) {
    _receiver = receiver;
    _transceiver = dynamic_cast<ITransceiver*>(receiver);
    // A receiver linked late would otherwise miss the current state, as SetState reports only
    // changes.
    if (_transceiver) _transceiver->SetState(_state);
}

Task<ApiResponse> HttpPeer::Send(EChannel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) {
    const bool isSystem = header.IsSystemMessage();
    const std::string address = Address();
    const bool isServer = address == ":0";
    // The session is a credential, so the line shows it masked.
    Debug::Log(isSystem ? "{0}[HttpPeer] - Send. System msg: {1} to: {2}, session: {3}"
                        : "{0}[HttpPeer] - Send msg {1} to: {2} session: {3}",
               isServer ? "[Server]" : "[Client]", header.MessageType, isServer ? "client" : address,
               Masked(Session()));
    (isSystem ? *_systemMessagesData : *_messagesData).push_back(Envelope(header, buffer.first(bytesToSend)));
    return Answered();
}

void HttpPeer::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    // Parsing without exceptions gives a discarded value for a body that is no JSON, such as the
    // zero-filled one of a message without data. Its find returns end(), so the session stays and
    // the message still goes on.
    const auto body = nlohmann::json::parse(buffer.begin(), buffer.end(), nullptr, false);
    if (const auto found = body.find("session"); found != body.end() && found->is_string()) {
        const auto& session = found->get_ref<const std::string&>();
        if (!session.empty() && session != Session()) {
            if (Session().empty()) {
                Debug::Log("[HttpPeer][Receive] Set Session to {0}", Masked(session));
            } else {
                Debug::Log("[HttpPeer][Receive] Changed Session from {0} to {1}", Masked(Session()), Masked(session));
            }
            Session() = session;
        }
    }
    // Forwarded after the session is stored, so whatever the receiver sends in answer already
    // carries the new one.
    Linked(_receiver).Receive(header, buffer, offset);
}

void HttpPeer::ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    Linked(_receiver).ReceiveError(header, buffer, offset);
}

}  // namespace net
