#pragma once

#include "framework/messages/links.h"

namespace framework {

/// Captures each passing message in a file of its own. A failed write throws, and the message goes no further.
class Sniffer final : public DefaultTransceiver {
public:
    /// With `collectMessageTypes` the names carry no time, so one sample of each kind of message remains.
    Sniffer(std::string server, std::string outFolder, bool collectMessageTypes);

    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

    /// Texts are only captured, not forwarded.
    void Send(std::string_view text) const { CaptureText("send", text); }
    void Receive(std::string_view text) const { CaptureText("recv", text); }

private:
    void CaptureMessage(std::string_view direction, MessageHeader header, std::span<const uint8_t> bytes) const;
    void CaptureText(std::string_view direction, std::string_view text) const;
    void WriteCapture(const std::string& name, std::string_view content) const;

    std::string _server;
    std::string _outFolder;
    bool _collectMessageTypes;
};

}  // namespace framework
