/*
 * Puts a priority and a prefix before each log line and hands it to the sender, if one is set.
 * Start registers the component for Ref and notes the main thread; LogFormat and LogException then
 * go through Send, which picks the prefix by the calling thread. RunSpeedTest stands apart: it
 * opens a socket of its own and needs neither a running client nor a sender.
 */
#include "net/diagnostics/syslog_client.h"

#include <chrono>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <unistd.h>

#include "engine/calendar/time_span.h"
#include "engine/frame/runtime.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace net {
namespace {

constexpr int kUserFacility = 1;
constexpr uint16_t kSyslogPort = 514;
constexpr int COUNT = 111'000;
constexpr int DISPLAY_CHUNK = 1000;

struct SyslogSlot {
    Handle<SyslogClient> Instance;
};

// The number in angle brackets joins facility and severity: an Error (3) gives 1 * 8 + 3, so the
// line begins with <11>, and a Debug (7) with <15>.
std::string SyslogMessage(SyslogClient::Severity severity, std::string_view text) {
    return fmt::format("<{}>{}", kUserFacility * 8 + static_cast<int>(severity), text);
}

}  // namespace

SyslogClient* SyslogClient::Ref() {
    return Service<SyslogSlot>().Instance;
}

void SyslogClient::ServerInit() {
    Object& object = Object::Create("SyslogClient");
    Scenes::KeepAcrossLoads(object);
    // Start is called directly, so that Ref finds the client as soon as this returns.
    object.Add<SyslogClient>().Start();
}

void SyslogClient::Init(Protocol) {
    if (SyslogClient* client = Ref()) client->BuildPrefix();
}

void SyslogClient::Start() {
    Service<SyslogSlot>().Instance = this;
    // Whichever thread runs Start counts as the main one from here on, and its lines get the "
    // [MT]" prefix.
    _mainThreadId = std::this_thread::get_id();
    _source = "[Local]";
    BuildPrefix();
}

void SyslogClient::SetSessionUid(std::string uid) {
    if (uid == _sessionUid) return;
    _sessionUid = std::move(uid);
    BuildPrefix();
}

void SyslogClient::SetProfileIdInt(uint64_t id) {
    if (id == _profileIdInt) return;
    _profileIdInt = id;
    BuildPrefix();
}

void SyslogClient::BuildPrefix() {
    // Written only when it changes: other threads read the prefixes while they log.
    if (_prefix != _source) _prefix = _source;
    if (const std::string onMain = _prefix + " [MT]"; _prefixMT != onMain) _prefixMT = onMain;
}

void SyslogClient::LogFormat(framework::LogType logType, std::string_view text) const {
    using enum framework::LogType;
    // Without a sender this returns before the switch, so an unknown log type throws only once a
    // sender is set.
    if (!_client) return;
    switch (logType) {
        case Error:
        case Exception: return Send(Severity::Error, text);
        case Assert: return Send(Severity::Alert, text);
        case Warning: return Send(Severity::Warning, text);
        case Log: return Send(Severity::Informational, text);
        default: throw std::out_of_range("logType");
    }
}

void SyslogClient::LogException(const std::exception& exception) const {
    // The line break puts the exception's text on a line of its own below the prefix.
    Send(Severity::Critical, std::string("\n") + exception.what());
}

void SyslogClient::Send(Severity severity, std::string_view text) const {
    if (!_client) return;
    const bool isMainThread = std::this_thread::get_id() == _mainThreadId;
    try {
        _client(SyslogMessage(severity, fmt::format("{}{}", isMainThread ? _prefixMT : _prefix, text)));
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): logging this would come straight back here
    }
}

// Blocks the caller until the whole flood is sent.
void SyslogClient::RunSpeedTest(Protocol protocol) {
    framework::Debug::Log("[{0}] - Init: connecting to {1}:{2} using {3} protocol.", "SyslogClient", "localhost",
                          kSyslogPort, EnumName(protocol));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kSyslogPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int link = socket(AF_INET, protocol == Protocol::Udp ? SOCK_DGRAM : SOCK_STREAM, 0);
    // For UDP, connect only fixes the address to send to, so success here does not show that a
    // server is listening; for TCP it does.
    if (connect(link, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The socket is a plain descriptor that no destructor closes, hence the call before the
        // throw.
        close(link);
        throw std::runtime_error("The local syslog server cannot be reached");
    }

    fmt::print("Syslog client: sending messages...");
    const auto start = std::chrono::steady_clock::now();
    for (int index = 0; index < COUNT; ++index) {
        // Over TCP a line end bounds each message, as the stream has no bounds of its own.
        const std::string message = SyslogMessage(
            Severity::Debug,
            fmt::format("{} ({}) TEST TEST TEST{}", index, EnumName(protocol), protocol == Protocol::Tcp ? "\n" : ""));
        // Without MSG_NOSIGNAL, a TCP server that hangs up would raise SIGPIPE and by default end
        // the process. The result is not looked at, so the printed rate counts attempts, not
        // arrivals.
        send(link, message.data(), message.size(), MSG_NOSIGNAL);
        if ((index + 1) % DISPLAY_CHUNK == 0) fmt::print(".");
    }
    close(link);
    // At least 1 millisecond, as the rate below divides by it: 111,000 messages in 2,000
    // milliseconds give 55,500 a second.
    const int64_t milliseconds =
        std::max<int64_t>((std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1), 1);
    fmt::print("\nSyslog client: sent {} messages in {}.\n", COUNT,
               TimeSpan::FromMilliseconds(static_cast<double>(milliseconds)).ToString());
    fmt::print("Syslog client: speed cca {} messages/sec.\n", COUNT * int64_t{1000} / milliseconds);
}

}  // namespace net
