/*
 * Delivers analytics events over HTTP and keeps the ones that fail for later. An event is composed
 * into a one-line JSON envelope, compressed behind a small binary header and posted; on failure
 * the uncompressed line is appended to a cache file. Once the data provider and the address are
 * known, one endless loop resends that file and another sends pings. The component also starts a
 * new session after a long loss of focus. The session object holds the single live instance and
 * the pause time, and coroutines interleave wherever they await, which the cache handling allows
 * for.
 */
#include "services/analytics/harrowlog_integration.h"

#include <fmt/core.h>
#include <zlib.h>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/prefs.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "services/analytics/reporting.h"

namespace services {
namespace {

// Its size is part of the format: the header in CompressMessage is laid out with sizeof.
constexpr int16_t COMPRESS_TYPE = 1;  // gzip
constexpr int32_t TRANSPORT_VERSION = 2;
// A pause of exactly this length still keeps the session; only a longer one ends it.
constexpr double TOTAL_SECONDS_NEW_SESSION = 300;
constexpr float kResendSeconds = 10;
constexpr float kPingSeconds = 5 * 60;
// Holds the index of the last delivered line of the cache file, so it has meaning only together
// with that file.
constexpr auto kLastSentKey = "Analytics/lastSentMessage";

std::string EscapeForScript(std::string_view text) {
    // The two tables run in parallel: a character at one index of the first is written as a
    // backslash and the character at the same index of the second.
    constexpr std::string_view kPlain = "\"\\\b\t\n\f\r";
    constexpr std::string_view kEscaped = "\"\\btnfr";
    std::string escaped;
    for (const char c : text) {
        if (const size_t index = kPlain.find(c); index != std::string_view::npos) {
            escaped += {'\\', kEscaped[index]};
        } else if (static_cast<uint8_t>(c) < ' ' || c == '\'' || c == '<' || c == '>') {
            escaped += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string Gzip(std::string_view text) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    constexpr int kGzipWindowBits = MAX_WBITS + 16;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    // Room for the worst case lets a single deflate call finish the stream; the unused tail is cut
    // off afterwards.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = const_cast<uint8_t*>(AsBytes(text).data());
    stream.avail_in = text.size();
    stream.next_out = reinterpret_cast<uint8_t*>(packed.data());
    stream.avail_out = packed.size();
    deflate(&stream, Z_FINISH);  // cannot fail with room for the bound
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

/// Byte 0 takes the lowest 8 bits.
void WriteInt32(std::string& buffer, size_t offset, int32_t value) {
    // Writes 258 as the bytes 2, 1, 0, 0 on any platform. The shift is done unsigned, and at()
    // throws if the buffer is too short.
    for (size_t byte = 0; byte < sizeof value; ++byte)
        buffer.at(offset + byte) = static_cast<char>(static_cast<uint32_t>(value) >> (8 * byte));
}

// An error status counts like no answer at all, so a refused event is kept and tried again too.
bool Failed(const HttpResponse& response) {
    return response.Outcome != EHttpOutcome::Answered || response.Status >= 400;
}

}  // namespace

HarrowlogIntegration* HarrowlogIntegration::Ref() {
    return TheSession().Integration;
}

std::string HarrowlogIntegration::ComposeMessage(std::string_view eventName, int64_t eventDate, std::string_view appKey,
                                                 std::string_view request) {
    // The name and key are escaped too: the key is a deployment setting, and a quote or a line break in it would break
    // the envelope and the cache's lines.
    return fmt::format(
        R"({{"event":"{}","eventDate":"{}","db":"{}","version":"{}","compress":"{}","appkey":"{}","request":"{}"}})",
        EscapeForScript(eventName), eventDate, DB_PARAM, Analytics::ProtocolVersion, COMPRESS_PARAM,
        EscapeForScript(appKey), EscapeForScript(request));
}

// The header takes 10 bytes, lowest byte first: type at 0, version at 2, length at 6, and the gzip
// data follows. For 200 bytes of data the body is 210 long, and 210 - 6 - 4 gives back the length
// 200.
std::string HarrowlogIntegration::CompressMessage(std::string_view message) {
    std::string body(sizeof COMPRESS_TYPE + 2 * sizeof(int32_t), '\0');
    body[0] = static_cast<char>(COMPRESS_TYPE);
    body[1] = static_cast<char>(COMPRESS_TYPE >> 8);
    WriteInt32(body, sizeof COMPRESS_TYPE, TRANSPORT_VERSION);
    const size_t position = body.size() - sizeof(int32_t);  // of the length, written once it is known
    body += Gzip(message);
    WriteInt32(body, position, static_cast<int32_t>(body.size() - position - sizeof(int32_t)));
    return body;
}

std::string HarrowlogIntegration::MaskedForLog(std::string message) {
    // The request sits in the envelope as an escaped string, so its quotes carry backslashes and
    // the field names would not match. The message is a copy, so what is sent does not change.
    std::erase(message, '\\');
    for (const char* field : {"InstallId", "DeviceUniqueIdentifier", "SocialId", "PlatformId", "FacebookId",
                              "VkontakteId", "AppleId", "GameCenterId", "PlayServiceId"}) {
        const std::string start = fmt::format(R"("{}":")", field);
        for (size_t at = 0; (at = message.find(start, at)) != std::string::npos;) {
            at += start.size();
            // If the closing quote is missing, find returns npos and replace runs to the end of
            // the text, so the value is masked even then.
            message.replace(at, message.find('"', at) - at, "***");
        }
    }
    return message;
}

// Without a live instance the event is lost but for the masked log line: it does not reach the
// cache.
void HarrowlogIntegration::Send(std::string message) {
    if (Ref()) return Ref()->Spawn(Ref()->SendAsync(std::move(message)));
    Debug::LogError("Cannot send analytic event, instance of HarrowlogIntegration is not initialized\nMessage is: {0}",
                    MaskedForLog(message));
}

void HarrowlogIntegration::GenerateNewSession() {
    AnalyticsSession& session = TheSession();
    session.SessionKeyGuid = Guid::NewGuid();
    session._sessionDate = Time::UtcMilliseconds();
    session._isNewSession = true;
}

void HarrowlogIntegration::SetPause(bool isPause) {
    // Measured on the UTC clock: on the local one a summer-time change during a short pause reads as an hour's pause.
    const auto pausedTime =
        std::exchange(TheSession()._pausedTime, isPause ? std::optional(DateTime::UtcNow()) : std::nullopt);
    // Taking the stored time out also clears it, so a resume without a pause before it does
    // nothing. After 200 seconds away the session goes on; after 301 it is replaced.
    if (isPause || !pausedTime || (DateTime::UtcNow() - *pausedTime).TotalSeconds() <= TOTAL_SECONDS_NEW_SESSION)
        return;
    Debug::LogAnalytic("[HarrowlogIntegration] - SetPause: else 1");
    // The new session is made before the two events go out, so they belong to it and not to the
    // old one.
    GenerateNewSession();
    Debug::LogAnalytic("[HarrowlogIntegration] - SetPause: else 2");
    SendLobbyEvent(true);
    Debug::LogAnalytic("[HarrowlogIntegration] - SetPause: else 3");
    SendSliceEvent();
}

void HarrowlogIntegration::Awake() {
    // The first instance stays. A second one leaves before it touches the session or observes
    // anything.
    if (Ref()) {
        SetEnabled(false);
        return Destroy();
    }
    ANALYTICS_HOST = Analytics::GetHarrowlogAnalyticsHost();
    TheSession().Integration = this;
    _cachePath = Files::Combine(Folders::Save(), "harrowlog");
    // A key that the session already holds is kept, so creating this component does not by itself
    // begin a new session.
    if (TheSession().SessionKeyGuid.IsEmpty()) GenerateNewSession();
    ObserveNotifications();
}

void HarrowlogIntegration::Update() {
    const bool focused = Input::HasFocus();
    // Acts only on a change of focus, so SetPause is not called again on each frame and the start
    // of a pause is not moved.
    if (std::exchange(_hadFocus, focused) != focused) SetPause(!focused);
}

Task<> HarrowlogIntegration::StartUp() {
    TheSession().SetAdvertisingId(Guid().ToString());
    TheSession().ContractKey = Prefs::GetString("Analytics/Contract/Key");
    Debug::LogAnalytic("[HarrowlogIntegration] - Wait for DataProvider...");
    co_await WaitUntil([] { return TheSession().DataProvider != nullptr; });
    // The address may come only with the init document, and the install events are sent once.
    co_await WaitUntil([this] { return !ANALYTICS_HOST.empty(); });
    Debug::LogAnalytic("[HarrowlogIntegration] - DataProvider is ready");
    // The flag is set only after the events were handed over, so a run that ends during the waits
    // above leaves them to the next launch.
    if (Prefs::GetInt(kFirstLaunchKey) == 0) {
        SendInstallEvents();
        Prefs::SetInt(kFirstLaunchKey, 1);
    }
    Spawn(ResendForEver());
    Spawn(PingForEver());
}

// The address and the timeout are read for each request, so a cached event goes to the address in
// force when it is resent.
HttpRequest HarrowlogIntegration::CreateRequest(std::string_view message) const {
    HttpRequest request = HttpRequest::Post(Format("{0}/event/receive.v{1}", ANALYTICS_HOST, TRANSPORT_VERSION),
                                            CompressMessage(message), "application/octet-stream");
    request.TimeoutSeconds = static_cast<float>(TheSession().SendTimeout);
    return request;
}

Task<> HarrowlogIntegration::SendAsync(std::string message) {
    // With no address the events are dropped: kept for a service the build has not, the cache file only ever grew.
    if (ANALYTICS_HOST.empty()) co_return;
    const HttpRequest request = CreateRequest(message);
    if (Debug::IsOn(Modules::Analytics)) {
        Debug::LogAnalytic("[HarrowlogIntegration] - SendAsync: url {0}, msg {1}", request.Url, MaskedForLog(message));
    }
    if (!Failed(co_await _http.Fetch(request))) co_return;
    // A resend pass may be suspended in its own fetch right now. It read the file before this line
    // was added, and the flag stops it from deleting the file with the line in it.
    _canRemoveCache = false;
    Files::AppendText(_cachePath, message + "\n");
}

Task<> HarrowlogIntegration::ResendForEver() {
    for (;;) {
        co_await NextFrame();
        co_await WaitWhile([] { return Device::Current().Reachability == ENetworkReachability::NotReachable; });
        if (!ANALYTICS_HOST.empty()) co_await SendCachedMessages();
        co_await Delay(kResendSeconds);
    }
}

// Works on a copy of the file's lines and stops at the first failure. With 5 lines and a stored
// index of 1 it starts at index 2; if index 4 fails, 3 is stored and the next pass tries 4 again.
Task<> HarrowlogIntegration::SendCachedMessages() {
    const std::optional<std::string> cache = Files::TryReadText(_cachePath);
    if (!cache) co_return;
    Debug::LogAnalytic("[{0}] - {1}: Sending cached events, cache file size {2} bytes", "HarrowlogIntegration",
                       "SendCachedMessages", cache->size());
    _canRemoveCache = true;
    const std::vector<std::string> lines = SplitAny(*cache, "\r\n", ESplit::SkipEmpty);
    const int lastSent = std::max(Prefs::GetInt(kLastSentKey, -1), -1);  // sent in an earlier pass, up to this line
    // With nothing sent yet, -1 turns into the largest size_t and adding 1 wraps to 0. A value
    // below -1 would wrap to a huge index and skip every line, hence the max above.
    for (size_t index = lastSent + size_t{1}; index < lines.size(); ++index) {
        Debug::LogAnalytic("[HarrowlogIntegration] - {0}", MaskedForLog(lines[index]));
        const HttpResponse response = co_await _http.Fetch(CreateRequest(lines[index]));
        if (Failed(response)) {
            co_return Debug::LogError(Modules::Analytics,
                                      "[HarrowlogIntegration] - SendCachedMessages. Not all messages were send: {0}",
                                      response.Error);
        }
        // Stored after each line, so a run cut short repeats at most the line that was in flight.
        Prefs::SetInt(kLastSentKey, static_cast<int32_t>(index));
    }
    // Lines were added during the pass. The stored index stays valid because the file only grows
    // at its end, so the next pass starts with the new lines.
    if (!_canRemoveCache) co_return;
    // The index must go with the file, or the first lines of the next cache would be taken as
    // sent. Deleting it first means that a stop between the two steps repeats events instead of
    // losing them.
    Prefs::DeleteKey(kLastSentKey);
    Files::Delete(_cachePath);
}

Task<> HarrowlogIntegration::PingForEver() {
    for (;;) {
        co_await DelayUnscaled(kPingSeconds);
        // A ping that falls due during a pause is held back and goes out once the pause is over.
        co_await WaitWhile([] { return TheSession()._pausedTime.has_value(); });
        SendPingEvent();
    }
}

}  // namespace services
