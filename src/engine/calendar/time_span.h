#pragma once

#include <compare>

#include "engine/basics.h"

namespace engine {

/// A length of time, in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : _ticks(ticks) {}
    /// These throw for not-a-number and for more than the whole calendar holds.
    static constexpr TimeSpan FromMilliseconds(double count) { return Scaled(count, kTicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(double count) { return Scaled(count, kTicksPerSecond); }
    static constexpr TimeSpan FromMinutes(double count) { return Scaled(count, kTicksPerMinute); }
    static constexpr TimeSpan FromHours(double count) { return Scaled(count, kTicksPerHour); }
    static constexpr TimeSpan FromDays(double count) { return Scaled(count, kTicksPerDay); }

    constexpr int64_t Ticks() const { return _ticks; }
    /// The parts as a clock shows them: 90 minutes are 1 hour and 30 minutes.
    constexpr int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return In(kTicksPerDay); }
    constexpr double TotalHours() const { return In(kTicksPerHour); }
    constexpr double TotalMinutes() const { return In(kTicksPerMinute); }
    constexpr double TotalSeconds() const { return In(kTicksPerSecond); }
    constexpr double TotalMilliseconds() const { return In(kTicksPerMillisecond); }

    /// "[-][d.]hh:mm:ss[.fffffff]", or a pattern of d, h, m, s and f, as in "mm\\:ss".
    std::string ToString(std::string_view pattern = {}) const;

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    /// The whole units are scaled apart from the fraction, so that long spans stay exact.
    static constexpr TimeSpan Scaled(double count, int64_t unit) {
        const auto limit = static_cast<double>(INT64_MAX / 2 / unit);
        if (!(count > -limit && count < limit)) throw std::out_of_range("The time span is too long");
        const auto whole = static_cast<int64_t>(count);
        const double fraction = (count - static_cast<double>(whole)) * static_cast<double>(unit);
        return TimeSpan(whole * unit + static_cast<int64_t>(fraction + (count < 0 ? -0.5 : 0.5)));
    }
    constexpr double In(int64_t unit) const {
        // Whole units, then the rest: one division of the double would lose ticks beyond 2^53.
        return static_cast<double>(_ticks / unit) +  // NOLINT(bugprone-integer-division)
               static_cast<double>(_ticks % unit) / static_cast<double>(unit);
    }

    int64_t _ticks = 0;
};

}  // namespace engine
