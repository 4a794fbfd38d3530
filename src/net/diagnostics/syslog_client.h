#pragma once

#include <functional>
#include <thread>

#include "engine/log.h"
#include "engine/scene/component.h"
#include "framework/log/log_settings.h"
#include "net/layer.h"

namespace net {

/// Words log lines for a syslog server. It forwards nothing until it is given a sender, which neither program does.
class SyslogClient final : public Component {
public:
    enum class Severity : uint8_t { Alert = 1, Critical, Error, Warning, Informational = 6, Debug };
    enum class Protocol : uint8_t { Udp, Tcp };
    using Sender = std::function<void(const std::string& message)>;

    /// Null until one has started.
    static SyslogClient* Ref();
    static void ServerInit();
    /// Words the lines of the running client anew; it opens no link, whatever the protocol.
    static void Init(Protocol protocol);
    /// Sends a flood of messages to the local syslog server, and prints the rate.
    static void RunSpeedTest(Protocol protocol);

    void SetSender(Sender sender) { _client = std::move(sender); }
    // Kept beside the lines, which do not carry them.
    void SetSessionUid(std::string uid);
    void SetProfileIdInt(uint64_t id);
    /// What begins each line: the source, and " [MT]" after it on the main thread.
    void BuildPrefix();

    // Any thread may call these. A log type beyond the exception throws.
    void LogFormat(framework::LogType logType, std::string_view text) const;
    void LogException(const std::exception& exception) const;

    void Start() override;

    bool StartAsHost = false;

private:
    void Send(Severity severity, std::string_view text) const;

    Sender _client;
    EngineLog::Listener _innerLogger;  // a handler that lines would be passed on to; nothing sets one
    std::string _source = "[XXX] ";
    std::string _prefix;
    std::string _prefixMT;
    std::thread::id _mainThreadId;
    std::string _sessionUid;
    uint64_t _profileIdInt = 0;
};

}  // namespace net
