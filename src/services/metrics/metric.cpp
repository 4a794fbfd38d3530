/*
 * Samples build up in a running count, sum and pair of extremes under the metric's lock, and
 * TakeSnapshot turns them into one summary and clears them within a single hold of that lock. An
 * interval restarts only when a summary is taken, so after a quiet spell the next summary's time
 * includes that spell. Timers feed the same path: releasing a token passes its elapsed time to
 * Aggregate.
 */
#include "services/metrics/metric.h"

#include <chrono>
#include <cmath>

namespace services {
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Metric::Metric(std::string name, int32_t sampleTime)
    : Name(std::move(name)), _lastSendTime(WallSeconds()), _sampleTime(sampleTime < 1 ? kSampleSeconds : sampleTime) {}

Metric::Snapshot Metric::TakeSnapshot(double now) {
    const std::scoped_lock lock(_mutex);
    // The comparison is strict: with a sample time of 5 and an interval begun at 100, nothing is
    // due at 105, while at 105.2 a summary with a time of 5.2 is.
    if (_samplesCount == 0 || !IsTimeToSend(now)) return Snapshot::Empty();
    const Snapshot snapshot = GetSnapshot(now);
    Reset(now);
    return snapshot;
}

// The caller holds the lock, and must call this before Reset, which moves the start that the time
// is measured from.
Metric::Snapshot Metric::GetSnapshot(double now) const {
    if (_samplesCount == 0) return Snapshot::Empty();
    return {this, _samplesCount, _sum / static_cast<float>(_samplesCount),
            _min, _max,          static_cast<float>(now - _lastSendTime)};
}

void Metric::Reset(double t) {
    // The extremes start at the opposite limits, so the first sample replaces both.
    _max = std::numeric_limits<float>::lowest();
    _samplesCount = 0;
    _lastSendTime = t;
    _sum = 0;
    _min = std::numeric_limits<float>::max();
}

void ValueMetric::Aggregate(float value) {
    const std::scoped_lock lock(_mutex);
    if (value < _min) _min = value;
    if (value > _max) _max = value;
    _sum += value;
    ++_samplesCount;
}

void CounterMetric::Count(int32_t amount) {
    const std::scoped_lock lock(_mutex);
    _samplesCount += amount;
}

const std::shared_ptr<ErrorTimerToken>& DummyTimer() {
    static const auto dummy = std::make_shared<ErrorTimerToken>();
    return dummy;
}

TimerMetric::Token::Token(std::shared_ptr<TimerMetric> metric)
    : _metric(std::move(metric)), _start(std::chrono::steady_clock::now()) {}

// The start is not renewed, so each call records a sample. Fractions are cut: 2.9 ms counts as 2.
void TimerMetric::Token::Release() {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start);
    _metric->Aggregate(static_cast<float>(elapsed.count()));
}

std::shared_ptr<TimerMetric::Token> TimerMetric::StartTimer() {
    return std::make_shared<Token>(std::static_pointer_cast<TimerMetric>(shared_from_this()));
}

}  // namespace services
