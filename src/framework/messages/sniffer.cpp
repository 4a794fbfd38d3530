#include "framework/messages/sniffer.h"

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/platform/files.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "framework/serialization/store_ptr.h"

namespace framework {
namespace {

/// All sniffers count from the first one, so that their files sort together.
struct CaptureClock {
    // On the UTC clock: the local one jumps by an hour when the clocks change, and the files would sort out of order.
    int64_t _startTime = Time::UtcMilliseconds();

    static int64_t Milliseconds() { return Time::UtcMilliseconds() - Service<CaptureClock>()._startTime; }
};

}  // namespace

Sniffer::Sniffer(std::string server, std::string outFolder, bool collectMessageTypes)
    : _server(std::move(server)), _outFolder(std::move(outFolder)), _collectMessageTypes(collectMessageTypes) {
    Service<CaptureClock>();
    Files::CreateFolder(_outFolder);
}

Task<ApiResponse> Sniffer::Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) {
    CaptureMessage("send", header, StorePtr::ForReading(buffer).ReadBytes(bytesToSend));
    return DefaultTransceiver::Send(channel, header, buffer, bytesToSend);
}

void Sniffer::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    CaptureMessage("recv", header, buffer.subspan(std::min<size_t>(offset, buffer.size())));
    DefaultTransceiver::Receive(header, buffer, offset);
}

void Sniffer::CaptureMessage(std::string_view direction, MessageHeader header, std::span<const uint8_t> bytes) const {
    const std::string kind = Format("{0}-{1}-{2}", header.MessageType, header.IsSystemMessage() ? "system" : "data",
                                    header.SizeWithHeader());
    const std::string name = _collectMessageTypes ? Format("{0}-{1}-{2}.bin", _server, direction, kind)
                                                  : Format("{0}-{1}-{2}-{3}-{4}.bin", CaptureClock::Milliseconds(),
                                                           _server, direction, header.ApiData, kind);
    WriteCapture(name, AsText(bytes));
}

void Sniffer::CaptureText(std::string_view direction, std::string_view text) const {
    WriteCapture(
        Format("{0}-{1}-{2}-x-x-x-x-{3}.bin", CaptureClock::Milliseconds(), _server, direction, Utf16Length(text)),
        text);
}

void Sniffer::WriteCapture(const std::string& name, std::string_view content) const {
    Files::WriteText(Files::Combine(_outFolder, name), content);
}

}  // namespace framework
