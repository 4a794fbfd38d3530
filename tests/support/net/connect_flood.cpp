#include "support/net/connect_flood.h"

#include <chrono>
#include <cstring>
#include <random>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <unistd.h>

#include "net/udp/reliable_udp.h"

namespace net {
namespace {

constexpr uint32_t kFirstAddress = 0x7F00'0002;  // 127.0.0.2
constexpr auto kPause = std::chrono::microseconds(200);

}  // namespace

std::vector<uint8_t> ForgedConnect(uint32_t connectId, uint16_t outgoingPeer, uint32_t data) {
    constexpr uint32_t kMtu = 1392, kWindow = 32768, kChannels = 2, kThrottleInterval = 5000, kThrottleStep = 2;
    constexpr auto kNoConnection = static_cast<enet_uint16>(static_cast<unsigned>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                                            static_cast<unsigned>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
    const enet_uint16 header[2] = {ENET_HOST_TO_NET_16(kNoConnection), ENET_HOST_TO_NET_16(1)};
    ENetProtocolConnect connect{};
    connect.header.command = static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_CONNECT) |
                             static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    connect.header.channelID = 0xFF;
    connect.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
    connect.outgoingPeerID = ENET_HOST_TO_NET_16(outgoingPeer);
    connect.incomingSessionID = connect.outgoingSessionID = 0xFF;
    connect.mtu = ENET_HOST_TO_NET_32(kMtu);
    connect.windowSize = ENET_HOST_TO_NET_32(kWindow);
    connect.channelCount = ENET_HOST_TO_NET_32(kChannels);
    connect.packetThrottleInterval = ENET_HOST_TO_NET_32(kThrottleInterval);
    connect.packetThrottleAcceleration = connect.packetThrottleDeceleration = ENET_HOST_TO_NET_32(kThrottleStep);
    connect.connectID = connectId;
    connect.data = ENET_HOST_TO_NET_32(data);
    enet_uint32 checksum = 0;
    std::vector<uint8_t> datagram(sizeof header + sizeof checksum + sizeof connect);
    std::memcpy(datagram.data(), header, sizeof header);
    std::memcpy(datagram.data() + sizeof header + sizeof checksum, &connect, sizeof connect);
    const ENetBuffer whole{datagram.data(), datagram.size()};
    checksum = enet_crc32(&whole, 1);
    std::memcpy(datagram.data() + sizeof header, &checksum, sizeof checksum);
    return datagram;
}

ConnectFlood::ConnectFlood(uint16_t serverPort, int addresses, int connectsPerSecond)
    : _connectsPerSecond(connectsPerSecond) {
    _server = {AF_INET, htons(serverPort), {htonl(INADDR_LOOPBACK)}, {}};
    for (int at = 0; at < addresses; ++at) {
        const int own = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const sockaddr_in address{AF_INET, 0, {htonl(kFirstAddress + at)}, {}};
        if (own < 0 || bind(own, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("No loopback address to flood from");
        _sockets.push_back(own);
    }
    _thread = std::thread([this] { Run(); });
}

ConnectFlood::~ConnectFlood() {
    _isStopped = true;
    _thread.join();
    for (const int own : _sockets) close(own);
}

void ConnectFlood::Run() {
    std::mt19937 random(1);
    const auto start = std::chrono::steady_clock::now();
    size_t connects = 0;
    for (uint16_t round = 0; !_isStopped; ++round) {
        if (_connectsPerSecond > 0) {
            const double due =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * _connectsPerSecond;
            if (static_cast<double>(connects) >= due) {
                std::this_thread::sleep_for(kPause);
                continue;
            }
            connects += _sockets.size();
        }
        for (const int own : _sockets) {
            std::vector<uint8_t> datagram = ForgedConnect(static_cast<uint32_t>(random()), round);
            for (const bool isGarbled : {false, true}) {
                if (isGarbled) {
                    for (size_t at = sizeof(enet_uint16); at < datagram.size(); ++at)
                        datagram[at] = static_cast<uint8_t>(random());
                }
                const auto sent = sendto(own, datagram.data(), datagram.size(), 0,
                                         reinterpret_cast<const sockaddr*>(&_server), sizeof _server);
                if (sent > 0) ++_sent;
            }
        }
        if (_connectsPerSecond == 0) std::this_thread::sleep_for(kPause);
    }
}

}  // namespace net
