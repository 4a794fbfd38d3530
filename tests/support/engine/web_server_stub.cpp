#include "support/engine/web_server_stub.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/text/format.h"

namespace engine {
namespace {

uint16_t BindToFreePort(int socket) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

}  // namespace

WebServerStub::WebServerStub(EngineTest& test)
    : _test(test), _listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)), _port(BindToFreePort(_listener)) {
    listen(_listener, 1);
}

WebServerStub::~WebServerStub() {
    close(_listener);
}

std::string WebServerStub::Address() const {
    return Format("http://127.0.0.1:{0}", _port);
}

std::string WebServerStub::Serve(std::string_view ending, std::string_view answer) {
    int connection = -1;
    std::string request;
    EXPECT_TRUE(_test.WaitReallyUntil([&] {
        if (connection < 0) connection = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK);
        for (char letter = 0; connection >= 0 && read(connection, &letter, 1) == 1;) request += letter;
        if (!request.ends_with(ending)) return false;
        // A long answer fits the socket only bit by bit, while the client reads.
        answer.remove_prefix(std::max<ssize_t>(0, send(connection, answer.data(), answer.size(), MSG_NOSIGNAL)));
        return answer.empty();
    }));
    close(connection);
    return request;
}

std::string WebServerStub::ServeGet(int status, std::string_view body) {
    return Serve("\r\n\r\n", Format("HTTP/1.0 {0} Stub\r\n\r\n{1}", status, body));
}

uint16_t FindFreePort() {
    // Clients of every test take UDP ports that the system hands out, and one closed here may be handed to another
    // before the server binds it: the port is drawn below that range, where only a bind that names it can land.
    static const uint16_t kFirstHandedOut = [] {
        unsigned low = 32768;
        if (FILE* range = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r")) {
            if (std::fscanf(range, "%u", &low) != 1) low = 32768;
            std::fclose(range);
        }
        return static_cast<uint16_t>(std::clamp(low, 12000u, 65535u));
    }();
    constexpr uint16_t kLowest = 10000;
    static std::minstd_rand draw(static_cast<unsigned>(getpid()) * 7919u + static_cast<unsigned>(time(nullptr)));
    for (;;) {
        const auto port = static_cast<uint16_t>(kLowest + draw() % (kFirstHandedOut - kLowest));
        const int udp = socket(AF_INET, SOCK_DGRAM, 0);
        const int tcp = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_ANY)}};
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        const bool isFree = bind(udp, raw, sizeof address) == 0 && bind(tcp, raw, sizeof address) == 0;
        close(tcp);
        close(udp);
        if (isFree) return port;
    }
}

}  // namespace engine
