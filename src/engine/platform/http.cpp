/*
 * Runs HTTP exchanges on libcurl without holding up the frame. `Send` wraps a request in a
 * transfer, which sets up one curl handle, joins the client's multi handle and gets its first
 * poll. A poll of an unfinished transfer pumps the whole session, and each result that curl
 * reports finds its own transfer through the handle's private pointer. The session is shared by a
 * client, its copies and their transfers, so it lasts until the last of them is gone. Certificate
 * pins are common to all clients and sit behind a mutex; the session has no lock and must stay on
 * one thread.
 */
#include "engine/platform/http.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/version.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    return {.Url = std::move(url)};
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string_view contentType) {
    // The values follow the field order of `HttpRequest`: method, URL, headers, body. Moving a
    // field there means moving it here too.
    return {"POST", std::move(url), {{"Content-Type", std::string(contentType)}}, std::move(body)};
}

namespace {

/// The certificates that alone are trusted, by origin.
struct Pins {
    std::mutex Mutex;
    std::map<std::string, std::string> Certificates;
};

Pins& CertificatePins() {
    static Pins pins;
    return pins;
}

/// The scheme and authority of a URL, in lower case.
std::string OriginOf(std::string_view url) {
    const size_t authority = url.find("://");
    if (authority == url.npos) return {};
    return ToLower(url.substr(0, url.find_first_of("/?#", authority + 3)));
}

}  // namespace

struct HttpClient::Session : Pinned {
    Session() {
        // A function's static is initialised once even when threads race, so curl's global set-up
        // runs before the first handle is made and is not repeated by later sessions.
        [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        transfers = curl_multi_init();
        cookies = curl_share_init();
        // Only cookies need the share; connections are reused through the multi handle's own pool.
        // No lock callbacks are set, which is one reason why a session belongs to one thread.
        curl_share_setopt(cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
    ~Session() {
        curl_multi_cleanup(transfers);
        curl_share_cleanup(cookies);
    }

    CURLM* transfers;
    CURLSH* cookies;
};

/// One exchange, as the library sees it.
class HttpCall::Transfer : Pinned {
public:
    // The options must be in place before the handle joins the multi handle, since the next pump
    // by a sibling call may already start it.
    Transfer(std::shared_ptr<HttpClient::Session> session, HttpRequest request)
        : _session(std::move(session)), _request(std::move(request)), _handle(curl_easy_init()) {
        SetUpConnection();
        SetUpMessage();
        curl_multi_add_handle(_session->transfers, _handle);
    }
    // Order matters: the handle leaves the multi handle before it is destroyed, and the header
    // list goes last because curl uses it without copying. `_session` is still alive here, as
    // members are destroyed only after this body.
    ~Transfer() {
        curl_multi_remove_handle(_session->transfers, _handle);
        curl_easy_cleanup(_handle);
        curl_slist_free_all(_headers);
    }

    const HttpResponse* Poll() {
        // A finished transfer no longer pumps, so the response stays as it is and repeated polls
        // are cheap.
        if (!_done) PumpSession();
        return _done ? &_response : nullptr;
    }

    void AwaitTraffic() const {
        constexpr int kLongestSleepMs = 100;
        // Sleeps until a socket of the session has something to do, or for 100 ms at most. It
        // moves no data itself; the caller has to poll afterwards.
        curl_multi_poll(_session->transfers, nullptr, 0, kLongestSleepMs, nullptr);
    }

    float Progress() const {
        if (_done) return 1;
        curl_off_t received = 0;
        curl_off_t length = 0;
        curl_easy_getinfo(_handle, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // curl reports an unknown length as -1, which gives 0 here, as an empty body does. With
        // 256 of 1024 bytes received the result is 0.25.
        return length > 0 ? static_cast<float>(received) / static_cast<float>(length) : 0;
    }

private:
    void SetUpConnection() {
        constexpr long kMaxRedirects = 5;
        const bool secure = ToLower(_request.Url).starts_with("https:");
        curl_easy_setopt(_handle, CURLOPT_URL, _request.Url.c_str());
        curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, "http,https");
        // An exchange that began with https may not be redirected to plain http.
        curl_easy_setopt(_handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_handle, CURLOPT_MAXREDIRS, kMaxRedirects);
        // 2.5 seconds become 2500 ms. curl takes 0 as no limit.
        curl_easy_setopt(_handle, CURLOPT_TIMEOUT_MS, static_cast<long>(_request.TimeoutSeconds * 1000));
        // Keeps curl from using signals for its timeouts, which would not do in a program with
        // several threads.
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_handle, CURLOPT_SHARE, _session->cookies);
        curl_easy_setopt(_handle, CURLOPT_COOKIEFILE, "");  // switches cookies on
        // Lets `PumpSession` get from a finished curl handle back to this object. Together with
        // the write callback's pointer it requires that a transfer never moves in memory.
        curl_easy_setopt(_handle, CURLOPT_PRIVATE, this);
        if (secure) TrustPinnedCertificate();
    }

    void TrustPinnedCertificate() {
        Pins& pins = CertificatePins();
        const std::lock_guard lock(pins.Mutex);
        const auto pinned = pins.Certificates.find(OriginOf(_request.Url));
        if (pinned == pins.Certificates.end()) return;
        // curl takes its own copy, so `TrustOnly` may replace or erase the entry once the lock is
        // released. A transfer that is already set up keeps the certificate it started with.
        curl_blob certificate{pinned->second.data(), pinned->second.size(), CURL_BLOB_COPY};
        curl_easy_setopt(_handle, CURLOPT_CAINFO_BLOB, &certificate);
        curl_easy_setopt(_handle, CURLOPT_CAPATH, nullptr);  // the system's folder of authorities
    }

    void SetUpMessage() {
        _headers = curl_slist_append(nullptr, "Expect:");  // no waiting for leave to send a large body
        for (const auto& [name, value] : _request.Headers) {
            // Line breaks inside a name or a value turn into spaces; otherwise the rest of the
            // value would go out as a header line of its own.
            const std::string line = Join(" ", SplitAny(Format("{0}: {1}", name, value), "\r\n"));
            _headers = curl_slist_append(_headers, line.c_str());
        }
        curl_easy_setopt(_handle, CURLOPT_HTTPHEADER, _headers);
        // curl copies string options, so this temporary may die at once. The header list and the
        // body are not copied and have to live as long as the handle.
        curl_easy_setopt(_handle, CURLOPT_USERAGENT, Format("Brasswhistle/{0}", Version()).c_str());
        curl_easy_setopt(_handle, CURLOPT_ACCEPT_ENCODING, "");
        if (_request.Method == "HEAD") {
            curl_easy_setopt(_handle, CURLOPT_NOBODY, 1L);
        } else if (_request.Method != "GET") {
            // The explicit size lets a body contain zero bytes; curl would otherwise measure it as
            // a C string.
            curl_easy_setopt(_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.Body.size()));
            curl_easy_setopt(_handle, CURLOPT_POSTFIELDS, _request.Body.data());
            // The body options have already made this a POST. For PUT, DELETE and the like only
            // the word in the request line is replaced, and the body still goes out.
            if (_request.Method != "POST") curl_easy_setopt(_handle, CURLOPT_CUSTOMREQUEST, _request.Method.c_str());
        }
        curl_easy_setopt(_handle, CURLOPT_HEADERFUNCTION, &ReceiveHeader);
        curl_easy_setopt(_handle, CURLOPT_HEADERDATA, &_response);
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &ReceiveBody);
        curl_easy_setopt(_handle, CURLOPT_WRITEDATA, this);
    }

    static size_t ReceiveHeader(char* data, size_t, size_t size, HttpResponse* response) {
        const std::string_view line = TrimView({data, size});
        if (line.starts_with("HTTP/")) {  // a redirect's headers give way to the next answer's
            // The phrase follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found".
            // HTTP/2 sends none, and the reason is then empty.
            const size_t phrase = line.find(' ', line.find(' ') + 1);
            response->Reason = phrase == line.npos ? "" : line.substr(phrase + 1);
            response->Headers.clear();
        } else if (const size_t colon = line.find(':'); colon != line.npos) {
            response->Headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
        }
        return size;
    }

    static size_t ReceiveBody(char* data, size_t, size_t size, Transfer* self) {
        // With a limit of 100 bytes and 90 held, a block of 20 is refused. Returning fewer bytes
        // than were offered makes curl end the transfer with an error, so the outcome is `Failed`.
        if (self->_response.Body.size() + size > self->_request.MaxResponseBytes) return 0;  // fails the transfer
        self->_response.Body.append(data, size);
        return size;
    }

    void PumpSession() const {
        constexpr int kMaxRounds = 64;  // a download gets many blocks a frame, but cannot hold the frame up
        int running = 0;
        int ready = 1;
        for (int round = 0; round < kMaxRounds && ready > 0; ++round) {
            curl_multi_perform(_session->transfers, &running);
            // A wait of zero time only counts the sockets that are ready; the loop ends as soon as
            // there are none.
            curl_multi_wait(_session->transfers, nullptr, 0, 0, &ready);
        }
        int queued = 0;
        // The results may belong to other calls of the client. curl hands out each message once,
        // so it must be delivered now, whichever call is being polled.
        while (const CURLMsg* message = curl_multi_info_read(_session->transfers, &queued)) {
            Transfer* finished = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
            finished->Complete(message->data.result);
        }
    }

    void Complete(CURLcode result) {
        _done = true;
        if (result != CURLE_OK) {
            const auto outcome = result == CURLE_OPERATION_TIMEDOUT ? EHttpOutcome::TimedOut : EHttpOutcome::Failed;
            // Replaces the whole response, so a failed exchange shows no partial body, headers or
            // status.
            _response = {.Outcome = outcome, .Error = curl_easy_strerror(result)};
            return;
        }
        long status = 0;
        curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        _response.Outcome = EHttpOutcome::Answered;
        _response.Status = static_cast<int>(status);
        // Gives "HTTP 404 Not Found", or "HTTP 404" without a phrase, where the trim removes the
        // trailing space.
        if (!_response.IsSuccess()) _response.Error = Trim(Format("HTTP {0} {1}", status, _response.Reason));
    }

    std::shared_ptr<HttpClient::Session> _session;
    HttpRequest _request;
    HttpResponse _response;
    CURL* _handle;
    curl_slist* _headers = nullptr;
    bool _done = false;
};

namespace {

// Takes the call by value, so the coroutine's frame owns the transfer and destroying the frame
// aborts it.
Task<HttpResponse> AwaitResponse(HttpCall call, CancellationToken token) {
    while (!call.Poll()) co_await NextFrame(token);
    co_return *call.Poll();
}

}  // namespace

HttpCall::HttpCall(std::unique_ptr<Transfer> transfer) : _transfer(std::move(transfer)) {}
// Defaulted here and not in the header, because destroying the `unique_ptr` needs the complete
// `Transfer`. A call that was moved from holds no transfer and must not be polled.
HttpCall::HttpCall(HttpCall&&) noexcept = default;
HttpCall& HttpCall::operator=(HttpCall&&) noexcept = default;
HttpCall::~HttpCall() = default;

const HttpResponse* HttpCall::Poll() {
    return _transfer->Poll();
}

const HttpResponse& HttpCall::Finish() {
    while (!Poll()) _transfer->AwaitTraffic();
    return *Poll();
}

float HttpCall::Progress() const {
    return _transfer->Progress();
}

HttpClient::HttpClient() : _session(std::make_shared<Session>()) {}

HttpCall HttpClient::Send(HttpRequest request) const {
    HttpCall call(std::make_unique<HttpCall::Transfer>(_session, std::move(request)));
    // Starts the exchange at once instead of at the caller's first poll.
    call.Poll();
    return call;
}

Task<HttpResponse> HttpClient::Fetch(HttpRequest request, CancellationToken token) const {
    // `Send` runs before the coroutine is created, so the request is under way even if nobody has
    // awaited the task yet.
    return AwaitResponse(Send(std::move(request)), std::move(token));
}

void HttpClient::TrustOnly(std::string_view origin, std::string certificate) {
    Pins& pins = CertificatePins();
    const std::lock_guard lock(pins.Mutex);
    if (certificate.empty()) {
        pins.Certificates.erase(OriginOf(origin));
    } else {
        pins.Certificates[OriginOf(origin)] = std::move(certificate);
    }
}

}  // namespace engine
