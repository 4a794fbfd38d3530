#pragma once

#include "engine/frame/runtime.h"
#include "framework/messages/links.h"

namespace framework {

/// One connection: the outer end of a message chain. Shared, because sessions may outlive their connection.
class Peer : public ITransceiver, public std::enable_shared_from_this<Peer> {
public:
    /// The peer whose message is being delivered, else null. Only the frame loop delivers messages.
    static Peer* Current() { return Service<Deliveries>().Current; }

    /// Makes a peer current for as long as it lives.
    class Delivery : Pinned {
    public:
        explicit Delivery(Peer* peer) : _outer(std::exchange(Service<Deliveries>().Current, peer)) {}
        ~Delivery() { Service<Deliveries>().Current = _outer; }

    private:
        Peer* _outer;
    };

    virtual void Disconnect() = 0;
    /// The peer has shown whom it speaks for, and is to play a seat. A transport may hold strangers to shorter limits,
    /// and may refuse: false when it holds as many proven connections from the peer's address as it lets one address.
    virtual bool Prove() { return true; }

private:
    /// The run's delivery in progress, so that a test begins without the last one's.
    struct Deliveries {
        Peer* Current = nullptr;
    };
};

/// A transport that makes peers and is pumped once a frame.
class INetworkProtocol {
public:
    virtual ~INetworkProtocol() = default;

    virtual void Start(bool isHost) = 0;
    virtual void Shutdown() = 0;
    virtual void ProcessIncomingEvents(bool ignoreMessages) = 0;
    virtual void ProcessOutgoingEvents() = 0;
    /// Null when no connection can be attempted.
    virtual std::shared_ptr<Peer> CreatePeer(std::function<std::string()> address, int port) = 0;
};

/// Hears from a transport when its connections come and go.
class INetworkConnectionHandler {
public:
    virtual ~INetworkConnectionHandler() = default;

    virtual void Host_NewPeerConnected(const std::shared_ptr<Peer>& peer) = 0;
    virtual void Client_ConnectionEstablished(const std::shared_ptr<Peer>& peer) = 0;
    virtual void ConnectionBroken(const std::shared_ptr<Peer>& peer) = 0;
};

}  // namespace framework
