#pragma once

#include <condition_variable>
#include <map>
#include <thread>

#include "engine/platform/http.h"
#include "services/metrics/metric.h"

namespace services {

/// Sums up named measurements, and PUTs a summary of each to a metrics service every few seconds from a thread of its
/// own. Any thread may record; that never waits for the network. An empty name throws.
class Agent : Pinned {
public:
    Agent(std::string host, std::string environment, std::string serverType, std::string instanceId, int32_t version);
    ~Agent();

    void Value(std::string_view name, float value);
    void Increment(std::string_view name, int32_t amount = 1);
    /// Times the span in which the guard lives; a name of another kind gets the dummy token.
    TimerToken Timer(std::string_view name);

private:
    template <class Kind>
    std::shared_ptr<Kind> Find(std::string_view name, std::string_view use);

    void Run(std::stop_token stop);
    void SendDue(double start, std::stop_token stop);
    void Sleep(double seconds, std::stop_token stop);

    // Written only before the sender starts.
    const std::string _host;  // the full address the summaries are PUT to
    const std::string _environment;
    const std::string _serverType;
    const std::string _instanceId;
    const int32_t _version;

    std::mutex _metricsLock;  // guards the table; never held with a metric's own lock
    std::condition_variable_any _wake;
    std::map<std::string, std::shared_ptr<Metric>, std::less<>> _metrics;
    const HttpClient _httpClient;  // used by the sender's thread alone
    std::jthread _sender;          // last, so that it ends first
};

/// The default agent. While there is none, recording does nothing.
class Stovelog {
public:
    /// For the rest of the run. An empty host configures nothing: an empty outside address sends nothing.
    static void Configure(std::string host, std::string environment, std::string serverType, std::string instanceId,
                          int32_t version);
    static Agent* DefaultInstance();
    static bool IsConfigured() { return DefaultInstance() != nullptr; }

    static void Value(std::string_view name, float value) {
        if (Agent* agent = DefaultInstance()) agent->Value(name, value);
    }
    static void Increment(std::string_view name, int32_t amount = 1) {
        if (Agent* agent = DefaultInstance()) agent->Increment(name, amount);
    }
    static TimerToken Timer(std::string_view name) {
        return IsConfigured() ? DefaultInstance()->Timer(name) : TimerToken();
    }
};

}  // namespace services
