#pragma once

#include <memory>
#include <mutex>

#include "services/layer.h"

namespace services {

/// The machine's own clock, in seconds since 1970: the frame clocks belong to the main thread, and metrics are
/// recorded from any thread.
double WallSeconds();

/// What has been recorded under one name since its last summary. Each metric has a lock of its own, held for each
/// sample and for the sender's snapshot-and-reset, so that a sample falls in the old interval or in the new one.
class Metric : public std::enable_shared_from_this<Metric> {
public:
    /// One interval's summary; `Empty()` has no source and every figure zero.
    struct Snapshot {
        static Snapshot Empty() { return {}; }

        const Metric* Source = nullptr;
        int64_t Samples = 0;
        float Avg = 0, Min = 0, Max = 0;
        float Time = 0;  // s
    };

    Metric(const Metric&) = delete;
    Metric& operator=(const Metric&) = delete;
    virtual ~Metric() = default;

    /// The kind's class name, as the lines about a name used as another kind give it.
    virtual std::string_view KindName() const = 0;
    /// Only values carry an average, a minimum and a maximum on the wire.
    virtual bool HasValues() const = 0;

    /// The summary of the interval that ends at `now`, when it has samples and has lasted long enough; the interval
    /// then starts again. Empty otherwise, and the interval goes on.
    Snapshot TakeSnapshot(double now);

    const std::string Name;
    static constexpr int32_t kSampleSeconds = 5;

protected:
    /// An interval shorter than a second becomes the usual one.
    Metric(std::string name, int32_t sampleTime);

    bool IsTimeToSend(double t) const { return t - _lastSendTime > _sampleTime; }
    Snapshot GetSnapshot(double now) const;
    void Reset(double t);

    mutable std::mutex _mutex;
    double _lastSendTime;  // s since 1970, when the interval began
    int32_t _sampleTime;   // s
    float _sum = 0;
    float _min = std::numeric_limits<float>::max();
    float _max = std::numeric_limits<float>::lowest();
    // Of values, or the amount counted. Wide: a counter of bytes may pass 2^31 within one interval, and 32 bits would
    // wrap it into a negative figure.
    int64_t _samplesCount = 0;
};

/// Samples of a quantity, summed up as their count, average, minimum and maximum.
class ValueMetric : public Metric {
public:
    ValueMetric(std::string name, int32_t sampleTime) : Metric(std::move(name), sampleTime) {}

    std::string_view KindName() const override { return "ValueMetric"; }
    bool HasValues() const override { return true; }

    void Aggregate(float value);
};

/// Amounts added up; a counter's summary is only their total.
class CounterMetric final : public Metric {
public:
    CounterMetric(std::string name, int32_t sampleTime) : Metric(std::move(name), sampleTime) {}

    std::string_view KindName() const override { return "CounterMetric"; }
    bool HasValues() const override { return false; }

    void Count(int32_t amount);
};

/// A timing under way. Releasing it records the span it measured, or nothing.
class ITimerToken {
public:
    virtual ~ITimerToken() = default;
    virtual void Release() = 0;
};

/// The token of a timing that could not start: its release records nothing.
class ErrorTimerToken final : public ITimerToken {
public:
    void Release() override {}
};

/// The one token handed out wherever nothing is to be timed.
const std::shared_ptr<ErrorTimerToken>& DummyTimer();

/// A value metric whose samples are elapsed whole milliseconds.
class TimerMetric final : public ValueMetric {
public:
    /// Holds its timer and a started stopwatch; its release records one sample.
    class Token final : public ITimerToken {
    public:
        explicit Token(std::shared_ptr<TimerMetric> metric);
        void Release() override;

    private:
        std::shared_ptr<TimerMetric> _metric;
        std::chrono::steady_clock::time_point _start;
    };

    TimerMetric(std::string name, int32_t sampleTime) : ValueMetric(std::move(name), sampleTime) {}

    std::string_view KindName() const override { return "TimerMetric"; }

    std::shared_ptr<Token> StartTimer();
};

/// Holds a timing token for the span it lives in, and releases it at its end: a scoped guard.
class [[nodiscard]] TimerToken : Pinned {
public:
    TimerToken() : _token(DummyTimer()) {}
    explicit TimerToken(std::shared_ptr<ITimerToken> token) : _token(std::move(token)) {}
    ~TimerToken() { _token->Release(); }

    const ITimerToken& Token() const { return *_token; }

private:
    std::shared_ptr<ITimerToken> _token;
};

}  // namespace services
