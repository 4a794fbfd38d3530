#include "services/metrics/stovelog.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/platform/http.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"

namespace services {
namespace {

enum class EMetricKind : uint8_t { ValueMetric, CounterMetric, TimerMetric };

constexpr double kCycleSeconds = 1;
constexpr double kRestartSeconds = 5;
constexpr double kPollSeconds = 0.005;

/// The machine's own clock: the frame clocks belong to the main thread.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Kept out of Service<T>(), which makes its instance on first use without a lock: an agent records from any thread.
// Configure clears it at the run's end all the same, so each run starts without one.
constinit std::atomic<Agent*> defaultAgent = nullptr;

}  // namespace

/// What has been recorded under one name since its last summary.
class Metric {
public:
    explicit Metric(EMetricKind kind) : Kind(kind) {}

    void Aggregate(float value) {
        const std::scoped_lock lock(_mutex);
        _interval.Min = std::min(_interval.Min, value);
        _interval.Max = std::max(_interval.Max, value);
        _interval.Sum += value;
        ++_interval.Samples;
    }

    void Count(int32_t amount) {
        const std::scoped_lock lock(_mutex);
        _interval.Samples += amount;
    }

    /// Ends the interval if it has samples and has lasted longer than `seconds`; null otherwise.
    nlohmann::ordered_json TakeSummary(double now, double seconds) {
        const std::scoped_lock lock(_mutex);
        if (_interval.Samples == 0 || now - _interval.Start <= seconds) return nullptr;
        const Interval ended = std::exchange(_interval, {.Start = now});
        nlohmann::ordered_json data{{"samples", ended.Samples}, {"time", now - ended.Start}};
        if (Kind != EMetricKind::CounterMetric) {
            data.update(
                {{"avg", ended.Sum / static_cast<float>(ended.Samples)}, {"min", ended.Min}, {"max", ended.Max}});
        }
        return data;
    }

    const EMetricKind Kind;

private:
    struct Interval {
        double Start = 0;
        int64_t Samples = 0;
        float Sum = 0;
        float Min = std::numeric_limits<float>::max();
        float Max = std::numeric_limits<float>::lowest();
    };

    std::mutex _mutex;
    Interval _interval{.Start = WallSeconds()};
};

/// The table of metrics, and the thread that empties it.
class Agent::Sender {
public:
    explicit Sender(Settings settings) : _settings(std::move(settings)) {}

    /// Null when the name belongs to a metric of another kind.
    std::shared_ptr<Metric> Find(std::string_view name, EMetricKind kind, std::string_view use) {
        if (name.empty()) throw std::invalid_argument("name");
        const std::scoped_lock lock(_mutex);
        auto entry = _metrics.find(name);
        if (entry == _metrics.end()) entry = _metrics.emplace(name, std::make_shared<Metric>(kind)).first;
        const EMetricKind actual = entry->second->Kind;
        if (actual == kind || (actual == EMetricKind::TimerMetric && kind == EMetricKind::ValueMetric))
            return entry->second;
        EngineLog::Error(Format("Metric {0} was initialized as {1}, but used as {2}. Skip measurement", name,
                                EnumName(actual), use));
        return nullptr;
    }

private:
    void Run(std::stop_token stop) {
        const HttpClient http;
        while (!stop.stop_requested()) {
            const double start = WallSeconds();
            try {
                SendDue(http, start, stop);
                Sleep(start + kCycleSeconds - WallSeconds(), stop);
            } catch (const std::exception& error) {
                EngineLog::Error(
                    Format("[Stovelog]-[Sender]: Unhandled exception {0}, restart in 5 sec. Exception details: {0}",
                           error.what()));
                Sleep(kRestartSeconds, stop);
            }
        }
    }

    nlohmann::ordered_json TakeDueRecords() {
        std::unique_lock lock(_mutex);
        const auto metrics = _metrics;
        lock.unlock();

        auto records = nlohmann::ordered_json::array();
        for (const auto& [name, metric] : metrics) {
            const double now = WallSeconds();
            const auto data = metric->TakeSummary(now, _settings.SampleSeconds);
            if (data.is_null()) continue;
            records.push_back({{"db", 1},
                               {"date", static_cast<int64_t>(now)},
                               {"event", name},
                               {"version", _settings.Version},
                               {"environment", _settings.Environment},
                               {"type", _settings.ServerType},
                               {"instanceid", _settings.InstanceId},
                               {"data", data}});
        }
        return records;
    }

    void SendDue(const HttpClient& http, double start, std::stop_token stop) {
        const auto records = TakeDueRecords();
        if (records.empty()) return;
        HttpRequest request = HttpRequest::Post(_settings.Host, records.dump(), "application/json");
        request.Method = "PUT";
        HttpCall call = http.Send(std::move(request));
        while (!call.Poll() && !stop.stop_requested()) Sleep(kPollSeconds, stop);
        if (stop.stop_requested()) return;

        const HttpResponse& response = *call.Poll();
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
            EngineLog::Info(
                Format("[Stovelog]-[Sender]: send {0} metrics, status code {1}, now sleeps for {2:N3} seconds",
                       records.size(), response.Reason, kCycleSeconds - took));
        }
    }

    void Sleep(double seconds, std::stop_token stop) {
        std::unique_lock lock(_mutex);
        _wake.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
    }

    const Settings _settings;
    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::map<std::string, std::shared_ptr<Metric>, std::less<>> _metrics;
    std::jthread _thread{[this](std::stop_token stop) { Run(stop); }};  // last, so that it ends first
};

TimerToken::TimerToken(std::shared_ptr<Metric> metric) : _metric(std::move(metric)), _start(WallSeconds()) {}

TimerToken::~TimerToken() {
    if (_metric) _metric->Aggregate(static_cast<float>(std::floor((WallSeconds() - _start) * 1000)));
}

Agent::Agent(Settings settings) : _sender(std::make_unique<Sender>(settings)) {
    EngineLog::Info(
        Format("Started Stovelog, environment: {0}, server type {1}, instance id {2}, host {3}, protocol version {4}",
               settings.Environment, settings.ServerType, settings.InstanceId, settings.Host, settings.Version));
}

Agent::~Agent() = default;

void Agent::Value(std::string_view name, float value) {
    if (const auto metric = _sender->Find(name, EMetricKind::ValueMetric, "value")) metric->Aggregate(value);
}

void Agent::Increment(std::string_view name, int32_t amount) {
    if (const auto metric = _sender->Find(name, EMetricKind::CounterMetric, "counter")) metric->Count(amount);
}

TimerToken Agent::Timer(std::string_view name) {
    return TimerToken(_sender->Find(name, EMetricKind::TimerMetric, "timer"));
}

void Stovelog::Configure(Agent::Settings settings) {
    if (settings.Host.empty()) return;
    delete defaultAgent.exchange(new Agent(std::move(settings)));
    Runtime::AtEnd([] { delete defaultAgent.exchange(nullptr); });
}

Agent* Stovelog::DefaultInstance() {
    return defaultAgent;
}

}  // namespace services
