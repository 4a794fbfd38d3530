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
constexpr int32_t kSampleSeconds = 5;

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
    /// One interval's summary; `Source` is null for an interval without samples.
    struct Snapshot {
        const Metric* Source = nullptr;
        int64_t Samples = 0;
        float Avg = 0, Min = 0, Max = 0;
        double Time = 0;  // s
    };

    /// An interval shorter than a second becomes the usual one.
    Metric(std::string name, EMetricKind kind, int32_t sampleTime)
        : Name(std::move(name)), Kind(kind), _sampleTime(sampleTime < 1 ? kSampleSeconds : sampleTime) {}

    void Aggregate(float value) {
        const std::scoped_lock lock(_mutex);
        _min = std::min(_min, value);
        _max = std::max(_max, value);
        _sum += value;
        ++_samplesCount;
    }

    void Count(int32_t amount) {
        const std::scoped_lock lock(_mutex);
        _samplesCount += amount;
    }

    /// The summary of the interval that ends at `now`, when it has samples and has lasted long enough; the interval
    /// then starts again.
    Snapshot TakeSnapshot(double now) {
        const std::scoped_lock lock(_mutex);
        if (_samplesCount == 0 || !IsTimeToSend(now)) return {};
        const Snapshot snapshot = GetSnapshot(now);
        Reset(now);
        return snapshot;
    }

    const std::string Name;
    const EMetricKind Kind;

private:
    bool IsTimeToSend(double t) const { return t - _lastSendTime > _sampleTime; }
    Snapshot GetSnapshot(double now) const {
        if (_samplesCount == 0) return {};
        return {this, _samplesCount, _sum / static_cast<float>(_samplesCount), _min, _max, now - _lastSendTime};
    }
    void Reset(double t) {
        _max = std::numeric_limits<float>::lowest();
        _samplesCount = 0;
        _lastSendTime = t;
        _sum = 0;
        _min = std::numeric_limits<float>::max();
    }

    std::mutex _mutex;
    double _lastSendTime = WallSeconds();  // s since 1970, when the interval began
    int32_t _sampleTime;                   // s
    float _sum = 0;
    float _min = std::numeric_limits<float>::max();
    float _max = std::numeric_limits<float>::lowest();
    int64_t _samplesCount = 0;  // wide: a counter of bytes may pass 2^31 within one interval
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
        if (entry == _metrics.end())
            entry =
                _metrics
                    .emplace(name, std::make_shared<Metric>(std::string(name), kind, Truncate(_settings.SampleSeconds)))
                    .first;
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
            const double sendTime = WallSeconds();
            const Metric::Snapshot snapshot = metric->TakeSnapshot(sendTime);
            if (!snapshot.Source) continue;
            nlohmann::ordered_json data{{"samples", snapshot.Samples}, {"time", snapshot.Time}};
            if (metric->Kind != EMetricKind::CounterMetric)
                data.update({{"avg", snapshot.Avg}, {"min", snapshot.Min}, {"max", snapshot.Max}});
            records.push_back({{"db", 1},
                               {"date", static_cast<int64_t>(sendTime)},
                               {"event", metric->Name},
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
