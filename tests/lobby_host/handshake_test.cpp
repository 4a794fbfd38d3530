#include <chrono>
#include <cstdlib>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "support/core/core_test.h"
#include "support/engine/web_server_stub.h"
#include "support/gamedata/redis_server.h"
#include "support/net/server_process.h"

namespace lobby_host {
namespace {

/// Connects to the host on loopback; -1 when it does not answer.
int ConnectTo(uint16_t port) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in where{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    if (connect(connection, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0) return connection;
    close(connection);
    return -1;
}

/// A lobby host run alone, with its own certificate, as without the balancer in front.
class LoneHost : public core::CoreTest {
protected:
    LoneHost() {
        const std::string certificate = _folder.PathOf("lobby.pem"), key = _folder.PathOf("lobby.key");
        const std::string make =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
            "-subj /CN=lobby -keyout '" +
            key + "' -out '" + certificate + "' 2>/dev/null";
        EXPECT_EQ(std::system(make.c_str()), 0);
        _host = std::make_unique<net::ChildProcess>(
            Folders::Program() + "/brasswhistle-lobby", std::vector<std::string>{},
            net::ChildProcess::Settings{{"LOBBY_PORT", std::to_string(Port)},
                                        {"LOBBY_WORKERS", "1"},
                                        {"LOBBY_TLS_CERTIFICATE", certificate},
                                        {"LOBBY_TLS_KEY", key},
                                        {"BATTLE_HOST", "127.0.0.1"},
                                        {"BATTLE_STORAGE_TYPE", "db"},
                                        {"BATTLE_STORAGE_LOCATION", _redis.Location()}});
        EXPECT_TRUE(WaitReallyUntil(
            [&] {
                const int connection = ConnectTo(Port);
                if (connection >= 0) close(connection);
                return connection >= 0;
            },
            120));
    }

    const uint16_t Port = FindFreePort();

private:
    TemporaryFolder _folder;
    gamedata::RedisServer _redis;
    std::unique_ptr<net::ChildProcess> _host;
};

TEST_F(LoneHost, EndsATlsHandshakeThatIsNotOverInFiveSeconds) {
    // A hello that promises 512 bytes and comes a byte a second, each byte before the library's read timeout.
    constexpr std::array<uint8_t, 5> kRecordHeader{0x16, 0x03, 0x01, 0x02, 0x00};
    const int connection = ConnectTo(Port);
    ASSERT_GE(connection, 0);
    const auto start = std::chrono::steady_clock::now();
    bool isClosed = false;
    for (int second = 0; second < 12 && !isClosed; ++second) {
        const uint8_t byte = kRecordHeader.at(std::min<size_t>(second, kRecordHeader.size() - 1));
        isClosed = send(connection, &byte, 1, MSG_NOSIGNAL) != 1;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        char answer = 0;
        isClosed = isClosed || recv(connection, &answer, 1, MSG_DONTWAIT) == 0;
    }
    const double held = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(connection);
    std::printf("a hello sent a byte a second was cut off after %.1f s\n", held);
    EXPECT_TRUE(isClosed) << "the host still held the handshake after " << held << " s";
    EXPECT_LT(held, 8.0);
}

}  // namespace
}  // namespace lobby_host
