#pragma once

#include "engine/tasks/task.h"

namespace engine {

struct HttpRequest {
    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string_view contentType);

    std::string Method = "GET";
    std::string Url;  // http or https; certificates are always checked
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    float TimeoutSeconds = 30;  // of real time, for the whole exchange; 0 for no limit
    size_t MaxResponseBytes = size_t{256} << 20;
};

enum class EHttpOutcome : uint8_t {
    Answered,  // with any status
    TimedOut,
    Failed,
};

struct HttpResponse {
    /// Answered with a status of the 200s.
    bool IsSuccess() const { return Outcome == EHttpOutcome::Answered && Status / 100 == 2; }

    EHttpOutcome Outcome = EHttpOutcome::Failed;
    int Status = 0;
    std::string Reason;                          // the status line's phrase
    std::map<std::string, std::string> Headers;  // names in lower case
    std::string Body;
    std::string Error;  // empty exactly for a success
};

/// A request under way. It moves on only while it, or another call of its client, is polled. Dropping it aborts it.
class HttpCall {
public:
    HttpCall(HttpCall&&) noexcept;
    HttpCall& operator=(HttpCall&&) noexcept;
    ~HttpCall();

    /// Does what can be done without blocking. The response, once it is complete; null until then.
    const HttpResponse* Poll();
    /// Blocks until the response is complete; for worker threads.
    const HttpResponse& Finish();
    /// The share of the body that has arrived; 0 while its length is unknown.
    float Progress() const;

private:
    friend class HttpClient;
    class Transfer;

    explicit HttpCall(std::unique_ptr<Transfer> transfer);

    std::unique_ptr<Transfer> _transfer;
};

/// Sends requests that share cookies and connections. A client and its calls belong to one thread; a copy is the same
/// client.
class HttpClient {
public:
    HttpClient();

    /// Never throws for the network's or the address's fault: the response tells.
    HttpCall Send(HttpRequest request) const;
    /// Sends, and polls once a frame.
    Task<HttpResponse> Fetch(HttpRequest request, CancellationToken token = {}) const;

    /// From now on, every client takes only that certificate (PEM) from the https server at that origin
    /// ("https://host:port"), in place of the system's authorities: for a server with a certificate of its own
    /// making. An empty certificate goes back to the authorities. Any thread.
    static void TrustOnly(std::string_view origin, std::string certificate);

private:
    friend class HttpCall;
    struct Session;

    std::shared_ptr<Session> _session;
};

}  // namespace engine
