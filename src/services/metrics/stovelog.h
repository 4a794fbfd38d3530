#pragma once

#include "services/layer.h"

namespace services {

class Metric;

/// Times the span in which it lives, and then records the milliseconds. The default one records nothing.
class [[nodiscard]] TimerToken : Pinned {
public:
    TimerToken() = default;
    explicit TimerToken(std::shared_ptr<Metric> metric);
    ~TimerToken();

private:
    std::shared_ptr<Metric> _metric;
    double _start = 0;
};

/// Sums up named measurements, and PUTs a summary of each to a metrics service every few seconds from a thread of its
/// own. Any thread may record; that never waits for the network. An empty name throws.
class Agent : Pinned {
public:
    struct Settings {
        std::string Host;
        std::string Environment;
        std::string ServerType;
        std::string InstanceId;
        int32_t Version = 1;
        double SampleSeconds = 5;
    };

    explicit Agent(Settings settings);
    ~Agent();

    void Value(std::string_view name, float value);
    void Increment(std::string_view name, int32_t amount = 1);
    TimerToken Timer(std::string_view name);

private:
    class Sender;
    std::unique_ptr<Sender> _sender;
};

/// The default agent. While there is none, recording does nothing.
class Stovelog {
public:
    /// For the rest of the run. An empty host configures nothing.
    static void Configure(Agent::Settings settings);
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
