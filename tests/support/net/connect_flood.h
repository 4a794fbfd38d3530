#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include <netinet/in.h>

#include "net/layer.h"

namespace net {

/// A flood of connects that are never finished, at a battle server on loopback: from loopback addresses other than the
/// players' (127.0.0.2 and on), each sends forged connects that ask for a connection with the game's own application
/// id, and garbled ones. It runs on a thread of its own until it is destroyed.
class ConnectFlood : Pinned {
public:
    explicit ConnectFlood(uint16_t serverPort, int addresses = 4);
    ~ConnectFlood();

    /// Datagrams sent so far.
    size_t Sent() const { return _sent; }

private:
    void Run();

    sockaddr_in _server{};
    std::vector<int> _sockets;  // one for each address
    std::atomic<bool> _isStopped = false;
    std::atomic<size_t> _sent = 0;
    std::thread _thread;
};

}  // namespace net
