#pragma once

#include <list>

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

    /// Empty while the protocol is off.
    std::optional<bool> IsHost;
    const framework::Sniffer* Sniffer = nullptr;

private:
    /// One peer, and its requests under way.
    struct Client {
        bool IsRequestPoolReady() const;
        bool IsReadyToSend() const;

        std::shared_ptr<HttpPeer> _peer;
        HttpClient _httpClient;
        std::list<HttpCall> _requests;
    };

    void Send(Client& client) const;
    void Receive(Client& client) const;

    std::list<Client> _clients;
};

}  // namespace net
