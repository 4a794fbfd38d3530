#include "net/http/http_protocol.h"

#include <nlohmann/json.hpp>

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "framework/log/debug.h"
#include "framework/messages/binary_loop_back.h"
#include "framework/messages/sniffer.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/runtime/system_message.h"
#include "net/manager/network_manager.h"

namespace net {
namespace {

using ReplyJson = nlohmann::ordered_json;

constexpr size_t kMaxPendingRequests = 32;
constexpr float kLobbyRequestSeconds = 10;
constexpr int kStatusOk = 200;

/// The integer under that key of the element's data; `fallback` when there is none.
int DataNumber(const ReplyJson& element, const char* key, int fallback) {
    const auto data = element.find("Data");
    if (data == element.end()) return fallback;
    const auto number = data->find(key);
    return number != data->end() && number->is_number_integer() ? number->get<int>() : fallback;
}

/// Makes a request's type the current one while its replies are delivered.
struct RepliesTo : Pinned {
    explicit RepliesTo(int request) { CurrentMessage::Set(static_cast<uint8_t>(request)); }
    ~RepliesTo() { CurrentMessage::Set(CurrentMessage::kNone); }
};

}  // namespace

std::string HttpProtocol::JsonToBytes(const ReplyJson& token) {
    // Compact and not logged: the body holds the player's session, and an indented copy of a whole profile could pass
    // the longest body that a header can give, and be dropped.
    return token.dump();
}

void HttpProtocol::DispatchReply(HttpPeer& peer, const ReplyJson& element) const {
    MessageHeader header = MessageHeader::FromJson(element.at("Header"));
    std::string data;
    header.BodySize = 0;
    if (const auto found = element.find("Data"); found != element.end() && found->is_object()) {
        data = JsonToBytes(*found);
        // A body longer than a message may carry would wrap its size or stop the decoder, and lose the other replies.
        if (data.size() > MessageHeader::kMaxBodySize) {
            return Debug::LogError("[HttpProtocol] - ProcessResponse: a message of {0} bytes is too long", data.size());
        }
        header.BodySize = static_cast<uint16_t>(data.size());
    }
    if (const int online = DataNumber(element, "online", 0); online != 0 && NetworkManager::Find()) {
        NetworkManager::Find()->SetOnlineCount(online);
    }
    if (element.contains("fps_gather")) {
        Guarded("fps_gather", [&] { core::Game::Settings()->CollectFps.Set(element["fps_gather"].get<bool>()); });
    }

    const std::span<const uint8_t> body = header.BodySize == 0
                                              ? std::span<const uint8_t>(_emptyBytes)
                                              : std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    if (header.IsSystemMessage() && IsError(static_cast<ESystemMessage>(header.MessageType))) {
        return peer.ReceiveError(header, body, 0);
    }
    // The session is left out of the line: it is a credential.
    Debug::Log("[HttpProtocol]-[ProcessResponse] Received message {0}", header.MessageType);
    peer.Receive(header, body, 0);
}

bool HttpProtocol::Client::IsRequestPoolReady() const {
    return _requests.size() < kMaxPendingRequests;
}

bool HttpProtocol::Client::IsReadyToSend() const {
    if (!IsRequestPoolReady()) return false;
    if (_peer->State() == ETransceiverState::Connecting) return _peer->HasSystemMessages();
    return _peer->State() == ETransceiverState::Connected && _peer->HasMessages();
}

void HttpProtocol::Shutdown() {
    _clients.clear();
    IsHost.reset();
}

std::shared_ptr<Peer> HttpProtocol::CreatePeer(std::function<std::string()> address, int port) {
    if (IsHost != false) {
        Debug::LogError("[HttpProtocol] - CreatePeer: Cant create peer in the off mode");
        return nullptr;
    }
    Client& client = _clients.emplace_back();
    client._peer = std::make_shared<HttpPeer>(std::move(address), port);
    client._peer->SetOutput(&client._systemMessages, &client._messages);
    client._processResponse = [this](HttpPeer& peer, std::string_view data) { ProcessResponse(peer, data); };
    client._sniffer = Sniffer;
    return client._peer;
}

void HttpProtocol::ProcessOutgoingEvents() {
    for (Client& client : _clients) {
        if (client.IsReadyToSend()) client.Send();
    }
}

void HttpProtocol::ProcessIncomingEvents(bool) {
    for (Client& client : _clients) client.Receive();
}

void HttpProtocol::Client::Send() {
    Debug::Log("[Client] - Send: {0}", _peer->Address());
    for (std::string& envelope : _systemMessages.empty() ? _messages : _systemMessages) {
        StoreRequest(std::move(envelope));
    }
    ResetMemoryStreams();  // the resender repeats what was not posted
}

void HttpProtocol::Client::StoreRequest(std::string envelope) {
    // Posted only with room to await its reply: the service would apply a request whose reply is never read, and the
    // resender would send it again.
    if (!IsRequestPoolReady()) {
        return Debug::LogError("[Client] - StoreRequest: responces pool is full, request is dropped");
    }
    if (_sniffer) _sniffer->Send(envelope);
    HttpRequest request = HttpRequest::Post(_peer->Url(), std::move(envelope), "text/plain; charset=utf-8");
    request.TimeoutSeconds = kLobbyRequestSeconds;
    _requests.push_back(_httpClient.Send(std::move(request)));
}

void HttpProtocol::Client::ResetMemoryStreams() {
    _messages.clear();
    _systemMessages.clear();
}

void HttpProtocol::Client::Receive() {
    for (auto request = _requests.begin(); request != _requests.end();) {
        const HttpResponse* arrived = request->Poll();
        if (!arrived) {
            ++request;
            continue;
        }
        const HttpResponse response = *arrived;
        request = _requests.erase(request);
        const size_t pending = _requests.size();
        if (response.Outcome == EHttpOutcome::Answered && response.Status == kStatusOk) {
            Debug::Log("[Client] - ReceiveAsync: MsgSize {0}...", response.Body.size());  // read whole, not streamed
            _processResponse(*_peer, response.Body);
            Debug::Log("[Client] - ReceiveAsync: received buffer {0}, pool size {1}", response.Body.size(), pending);
            continue;
        }
        _peer->SetState(ETransceiverState::Disconnected);
        if (response.Outcome == EHttpOutcome::Failed) {
            Debug::Log("[Client] - ReceiveAsync: Responce faulted, pool size {0} {1}", pending, response.Error);
        } else if (response.Outcome == EHttpOutcome::TimedOut) {
            Debug::Log("[Client] - ReceiveAsync: Responce canceled, pool size {0} ", pending);
        } else {
            Debug::LogError("[Client] - ReceiveAsync: status code NOT ok: {0} : {1}, pool size {2}", response.Status,
                            response.Reason, pending);
        }
    }
}

void HttpProtocol::ProcessResponse(HttpPeer& peer, std::string_view inputData) const {
    if (inputData.empty()) return Debug::LogError("[HttpProtocol] - ProcessResponse: Empty data Received");
    if (Sniffer) Sniffer->Receive(inputData);

    // Neither the text nor the parser's complaint is logged, as both may hold the session.
    ReplyJson reply;
    try {
        reply = JsonSerializer::Parse(inputData);
    } catch (const std::exception&) {
        reply = nullptr;
    }
    if (!reply.is_array()) return Debug::LogError("[HttpProtocol] - ProcessResponse: the reply is no JSON array");
    if (reply.empty()) return;

    const RepliesTo request(DataNumber(reply.back(), "msg", CurrentMessage::kNone));
    for (const ReplyJson& element : reply) DispatchReply(peer, element);
}

}  // namespace net
