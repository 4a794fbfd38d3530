#pragma once

#include "engine/calendar/date_time.h"
#include "framework/layer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace framework {

/// The stored form of a date: whole seconds since 1970-01-01 00:00 UTC, 0 for no date.
struct UnixDateTimeUtc {
    static void Describe(TypeBuilder<UnixDateTimeUtc>& type);

    UnixDateTimeUtc() = default;
    explicit constexpr UnixDateTimeUtc(uint32_t unixSeconds) : UnixSeconds(unixSeconds) {}
    UnixDateTimeUtc(DateTime time);

    DateTime ToDateTime() const;
    operator DateTime() const { return ToDateTime(); }
    /// As in 01/31/2024 13:05:09.
    std::string ToString() const;
    bool operator==(const UnixDateTimeUtc&) const = default;

    uint32_t UnixSeconds = 0;
};

/// The stored form of a duration.
struct TimeSpanSeconds {
    static void Describe(TypeBuilder<TimeSpanSeconds>& type);

    TimeSpanSeconds() = default;
    TimeSpanSeconds(TimeSpan duration);

    uint32_t Seconds = 0;
};

/// Picks among dates.
struct DateTimeExtensions {
    static DateTime Min(DateTime a, DateTime b) { return a < b ? a : b; }
};

}  // namespace framework
