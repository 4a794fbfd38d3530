#include "support/lobby_host/game_requests.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/text/format.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/runtime/system_message.h"
#include "lobby_service/messages/mm_transcoders.h"
#include "lobby_service/messages/profile_api_transcoder.h"

namespace lobby_host {
namespace {

constexpr time_t kAnswerSeconds = 10;

/// Keeps the data of the last message that passes, without the filler that pads it.
class Capture final : public ISender {
public:
    Task<ApiResponse> Send(EChannel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override {
        const std::string_view body(reinterpret_cast<const char*>(buffer.data()) + MessageHeader::SizeHeader,
                                    bytesToSend - MessageHeader::SizeHeader);
        const size_t end = body.rfind('}');
        Taken = {header.MessageType, end == body.npos ? "{}" : std::string(body.substr(0, end + 1))};
        return Answered();
    }
    void SetReceiver(IReceiver*) override {}

    GameRequests::Request Taken;
};

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

GameRequests::Request GameRequests::OfProfile(const std::function<Task<ApiResponse>(IProfileApi&)>& call) {
    Capture capture;
    ProfileApiTranscoder<JsonSerializer> writer(&capture, nullptr);
    static_cast<void>(call(writer));  // the answer never comes, and is not awaited
    return capture.Taken;
}

GameRequests::Request GameRequests::OfMatchMaker(const std::function<Task<ApiResponse>(IMatchMakerApi&)>& call) {
    Capture capture;
    MmApiTranscoder<JsonSerializer> writer(&capture, nullptr);
    static_cast<void>(call(writer));
    return capture.Taken;
}

std::string GameRequests::SignIn(const std::string& device) {
    MessageHeader header =
        MessageHeader::Make(static_cast<uint8_t>(ESystemMessage::CreateAccount), ENetworkEncoding::Json, 0, 0);
    header.SetIsSystemMessage(true);
    const nlohmann::json data{{"connectionId", device}};
    return Format(R"({{"Header": {0}, "GdInfoVersion": "{1}", "Data": {2}}})", header.ToString(),
                  GameCore::InfoVersion(), data.dump());
}

std::string GameRequests::Envelope(const Request& request, uint32_t number, PublicId player, const std::string& run,
                                   const std::string& session) {
    const MessageHeader header =
        MessageHeader::Make(request.Type, ENetworkEncoding::Json, 0, static_cast<int32_t>(number));
    const std::string data = Replaced(request.Data, std::to_string(kStandIn.Raw()), std::to_string(player.Raw()));
    return Format(R"({{"Header": {0}, "GdInfoVersion": "{1}", "Run": "{2}", "Session": "{3}", "Data": {4}}})",
                  header.ToString(), GameCore::InfoVersion(), run, session, data);
}

HttpResult PostToLoopback(uint16_t port, std::string_view path, std::string_view body, const std::string& from,
                          const std::vector<std::pair<std::string, std::string>>& headers) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
    // A source address that cannot be taken sends nothing: the answer is then none.
    if (inet_pton(AF_INET, from.c_str(), &source.sin_addr) == 1 &&
        bind(connection, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
        close(connection);
        return {};
    }
    const timeval timeout{.tv_sec = kAnswerSeconds, .tv_usec = 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const int yes = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const sockaddr_in where{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    HttpResult result;
    if (connect(connection, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0) {
        std::string request = Format(
            "POST {0} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nContent-Length: {1}\r\n"
            "Connection: close\r\n",
            path, body.size());
        for (const auto& [name, value] : headers) request += Format("{0}: {1}\r\n", name, value);
        request += "\r\n";
        std::string answer;
        if (send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()) &&
            send(connection, body.data(), body.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(body.size())) {
            char buffer[16384];
            for (ssize_t got; (got = recv(connection, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
        }
        constexpr std::string_view kStatusLine = "HTTP/1.1 ";
        const size_t headerEnd = answer.find("\r\n\r\n");
        if (answer.starts_with(kStatusLine) && headerEnd != std::string::npos) {
            result.Status = std::atoi(answer.c_str() + kStatusLine.size());
            result.Body = answer.substr(headerEnd + 4);
        }
    }
    close(connection);
    return result;
}

}  // namespace lobby_host
