#pragma once

#include <array>
#include <list>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/http.h"
#include "net/http/http_peer.h"

namespace framework {
class Sniffer;
}

namespace net {

/// The lobby's transport: each message is one POST, and each reply a JSON array of messages.
class HttpProtocol final : public INetworkProtocol {
public:
    void Start(bool isHost) override { IsHost = isHost; }
    void Shutdown() override;
    void ProcessIncomingEvents(bool ignoreMessages) override;
    void ProcessOutgoingEvents() override;
    std::shared_ptr<Peer> CreatePeer(std::function<std::string()> address, int port) override;

    /// Hands the messages of a reply to the peer, in order.
    void ProcessResponse(HttpPeer& peer, std::string_view inputData) const;
    /// A reply's message body as the chain reads it.
    static std::string JsonToBytes(const nlohmann::ordered_json& token);

    /// Empty while the protocol is off.
    std::optional<bool> IsHost;
    const framework::Sniffer* Sniffer = nullptr;  // handed to the clients made after it is set

private:
    /// One peer, and its requests under way.
    struct Client : Pinned {
        bool IsRequestPoolReady() const;
        bool IsReadyToSend() const;
        void Send();
        void Receive();
        /// Posts the envelope only when its reply can be awaited.
        void StoreRequest(std::string envelope);
        void ResetMemoryStreams();

        std::shared_ptr<HttpPeer> _peer;
        HttpClient _httpClient;
        std::function<void(HttpPeer&, std::string_view)> _processResponse;
        const framework::Sniffer* _sniffer = nullptr;
        std::list<HttpCall> _requests;
        std::vector<std::string> _messages;
        std::vector<std::string> _systemMessages;
    };

    void DispatchReply(HttpPeer& peer, const nlohmann::ordered_json& element) const;

    static constexpr std::array<uint8_t, MessageHeader::SizeHeader> _emptyBytes{};
    std::list<Client> _clients;
};

}  // namespace net
