/*
 * Recording threads look a metric up by name in a locked table, make it on first use, and then add
 * to it under the metric's own lock. Each agent has one sender thread, which about once a second
 * copies the table, takes the summaries that are due and PUTs them as one JSON array. The current
 * agent is reached through an atomic pointer, while a list with its own lock owns every agent
 * until the run ends. A stop request cuts short both the pauses between cycles and the polling of
 * a request.
 */
#include "services/metrics/stovelog.h"

#include <atomic>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"

namespace services {
namespace {

constexpr double kCycleSeconds = 1;
constexpr double kRestartSeconds = 5;
constexpr double kPollSeconds = 0.005;
// Kept out of Service<T>(), which makes its instance on first use without a lock: an agent records from any thread.
// Configure clears it at the run's end all the same, so each run starts without one.
constinit std::atomic<Agent*> defaultAgent = nullptr;
std::mutex agentsLock;
std::vector<std::unique_ptr<Agent>> agents;  // every agent configured in this run, each with its sender

}  // namespace

// The thread member is initialised last, so Run finds every other member built. It may already be
// running when the line below is logged.
Agent::Agent(std::string host, std::string environment, std::string serverType, std::string instanceId, int32_t version)
    : _host(std::move(host)),
      _environment(std::move(environment)),
      _serverType(std::move(serverType)),
      _instanceId(std::move(instanceId)),
      _version(version),
      _sender([this](std::stop_token stop) { Run(stop); }) {
    EngineLog::Info(
        Format("Started Stovelog, environment: {0}, server type {1}, instance id {2}, host {3}, protocol version {4}",
               _environment, _serverType, _instanceId, _host, _version));
}

// Destroying the thread member requests a stop and joins, while the table, the lock and the HTTP
// client that Run uses still exist. There is no final send: what was recorded since the last
// summaries is dropped.
Agent::~Agent() = default;

/// Null when the name belongs to a metric of another kind. A timer is a value metric, so it takes values too.
template <class Kind>
std::shared_ptr<Kind> Agent::Find(std::string_view name, std::string_view use) {
    if (name.empty()) throw std::invalid_argument("name");
    std::unique_lock lock(_metricsLock);
    // The first use of a name fixes its kind. After Value("x"), Timer("x") finds a plain value
    // metric, the cast below fails and the result is null; after Timer("x"), Value("x") succeeds
    // and adds to the timer's samples.
    auto entry = _metrics.find(name);
    if (entry == _metrics.end())
        entry = _metrics.emplace(name, std::make_shared<Kind>(std::string(name), Metric::kSampleSeconds)).first;
    std::shared_ptr<Metric> metric = entry->second;
    // The shared pointer is enough from here on, so the table is free before anything is logged or
    // the metric's own lock is taken.
    lock.unlock();
    if (auto wanted = std::dynamic_pointer_cast<Kind>(metric)) return wanted;
    EngineLog::Error(
        Format("Metric {0} was initialized as {1}, but used as {2}. Skip measurement", name, metric->KindName(), use));
    return nullptr;
}

void Agent::Value(std::string_view name, float value) {
    if (const auto metric = Find<ValueMetric>(name, "value")) metric->Aggregate(value);
}

void Agent::Increment(std::string_view name, int32_t amount) {
    if (const auto metric = Find<CounterMetric>(name, "counter")) metric->Count(amount);
}

TimerToken Agent::Timer(std::string_view name) {
    const auto metric = Find<TimerMetric>(name, "timer");
    // The guard releases its token without a null check, so a failed lookup must still give it
    // one.
    return TimerToken(metric ? std::shared_ptr<ITimerToken>(metric->StartTimer()) : DummyTimer());
}

void Agent::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        const double start = WallSeconds();
        // The try block sits inside the loop: an exception that left the thread's function would
        // end the whole program.
        try {
            SendDue(start, stop);
            // Only the rest of the second is slept. A send of 0.3 s leaves 0.7 s; one of 1.4 s
            // gives -0.4, and a wait that is already over returns at once.
            Sleep(start + kCycleSeconds - WallSeconds(), stop);
        } catch (const std::exception& error) {
            EngineLog::Error(
                Format("[Stovelog]-[Sender]: Unhandled exception {0}, restart in 5 sec. Exception details: {0}",
                       error.what()));
            Sleep(kRestartSeconds, stop);
        }
    }
}

void Agent::SendDue(double start, std::stop_token stop) {
    std::unique_lock lock(_metricsLock);
    // Copying the map lets recorders go on adding names during the send; a name added after the
    // copy waits for the next cycle.
    const auto metrics = _metrics;
    lock.unlock();

    auto records = nlohmann::ordered_json::array();
    for (const auto& [name, metric] : metrics) {
        const double sendTime = WallSeconds();
        const Metric::Snapshot snapshot = metric->TakeSnapshot(sendTime);
        // No source means that the metric had no samples or that its interval is still running.
        if (!snapshot.Source) continue;
        nlohmann::ordered_json data{{"samples", snapshot.Samples}, {"time", snapshot.Time}};
        // A counter never touches its sum or extremes, so its minimum and maximum still hold their
        // starting limits and must stay out of the record.
        if (metric->HasValues()) data.update({{"avg", snapshot.Avg}, {"min", snapshot.Min}, {"max", snapshot.Max}});
        records.push_back({{"db", 1},
                           {"date", static_cast<int64_t>(sendTime)},
                           {"event", metric->Name},
                           {"version", _version},
                           {"environment", _environment},
                           {"type", _serverType},
                           {"instanceid", _instanceId},
                           {"data", data}});
    }
    if (records.empty()) return;

    std::optional<HttpCall> call;
    try {
        HttpRequest request = HttpRequest::Post(_host, records.dump(), "application/json");
        request.Method = "PUT";
        // The summarised metrics have already been reset, so a request that fails is logged and
        // its figures are not sent again.
        call = _httpClient.Send(std::move(request));
        while (!call->Poll() && !stop.stop_requested()) Sleep(kPollSeconds, stop);
    } catch (const std::exception& error) {
        // Our failures carry no cause of their own: the failure is its own innermost cause.
        return EngineLog::Error(
            Format("[Stovelog]-[Sender] Exception '{0}' because of '{1}'", error.what(), error.what()));
    }
    // The polling loop may have ended because of the stop, with no response there to dereference
    // below.
    if (stop.stop_requested()) return;

    const HttpResponse& response = *call->Poll();
    // Measured from the start of the cycle, so it includes building the records. The order of the
    // cases matters: an error status after 1.2 s is logged as a slow send, the same status after
    // 0.2 s as information with 0.8 s left to sleep, and a quick success logs nothing.
    const double took = WallSeconds() - start;
    if (response.Outcome != EHttpOutcome::Answered) {
        EngineLog::Error(
            Format("[Stovelog]-[Sender] Http request exception '{0}' because of '{1}'. Check receiving service.",
                   EnumName(response.Outcome), response.Error));
    } else if (took > kCycleSeconds) {
        EngineLog::Warning(
            Format("[Stovelog]-[Sender]: send takes more than 1 seconds to complete: {0:N3} seconds for {1} "
                   "metrics, status code {2}",
                   took, records.size(), response.Reason));
    } else if (!response.IsSuccess()) {
        EngineLog::Info(Format("[Stovelog]-[Sender]: send {0} metrics, status code {1}, now sleeps for {2:N3} seconds",
                               records.size(), response.Reason, kCycleSeconds - took));
    }
}

void Agent::Sleep(double seconds, std::stop_token stop) {
    std::unique_lock lock(_metricsLock);
    // The wait gives the lock up while it lasts, so recorders are not held back. The predicate is
    // always false, which leaves the time-out and the stop request as the only ways out; a
    // spurious wake-up goes back to waiting.
    _wake.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
}

void Stovelog::Configure(std::string host, std::string environment, std::string serverType, std::string instanceId,
                         int32_t version) {
    // Returning here leaves an agent configured earlier as the default.
    if (host.empty()) return;
    // An earlier agent lives on with its sender: a thread that has just fetched it may still be recording into it.
    auto agent = std::make_unique<Agent>(std::move(host), std::move(environment), std::move(serverType),
                                         std::move(instanceId), version);
    const std::scoped_lock lock(agentsLock);
    // Moving the unique pointer into the list does not move the agent, so this address stays
    // valid.
    defaultAgent = agent.get();
    agents.push_back(std::move(agent));
    Runtime::AtEnd([] {
        const std::scoped_lock endLock(agentsLock);
        // The pointer is cleared first, so new callers find no agent while the list joins each
        // sender. Every Configure adds such a callback; a later one finds nothing left to do.
        defaultAgent = nullptr;
        agents.clear();
    });
}

Agent* Stovelog::DefaultInstance() {
    return defaultAgent;
}

}  // namespace services
