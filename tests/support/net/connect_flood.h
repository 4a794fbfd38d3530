#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include <netinet/in.h>

#include "net/udp/reliable_udp.h"

namespace net {

/// What an ENet client sends first: a header without a connection, the checksum, which for a connect has no
/// connection's id to start from, and the connect command, which carries `data`: the application id of the game's
/// first connect, or the cookie of a challenge.
std::vector<uint8_t> ForgedConnect(uint32_t connectId, uint16_t outgoingPeer,
                                   uint32_t data = ReliableUdpProtocol::kApplicationId);

/// A flood of connects that are never finished, at a battle server on loopback: from loopback addresses other than the
/// players' (127.0.0.2 and on), each sends forged connects that ask for a connection with the game's own application
/// id, and as many garbled ones. It runs on a thread of its own until it is destroyed, as fast as it can or at so many
/// connects a second in all.
class ConnectFlood : Pinned {
public:
    explicit ConnectFlood(uint16_t serverPort, int addresses = 4, int connectsPerSecond = 0);
    ~ConnectFlood();

    /// Datagrams sent so far.
    size_t Sent() const { return _sent; }

private:
    void Run();

    sockaddr_in _server{};
    int _connectsPerSecond;
    std::vector<int> _sockets;  // one for each address
    std::atomic<bool> _isStopped = false;
    std::atomic<size_t> _sent = 0;
    std::thread _thread;
};

}  // namespace net
