#pragma once

#include "engine/calendar/time_span.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek : uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A reading of the calendar and the clock in the years 1 to 9999; leaving them throws. The default is the very first
/// moment. Comparing and subtracting ignore the kind.
class DateTime {
public:
    constexpr DateTime() = default;
    /// `ticks` count from 0001-01-01 00:00.
    explicit constexpr DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks), _kind(kind) {
        if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("The date is outside the calendar");
    }
    /// From the injected clock, so tests can set it.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    /// Throws for a day or a time that does not exist.
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(719'162 * TimeSpan::kTicksPerDay, DateTimeKind::Utc); }
    static constexpr DateTime FromUnixSeconds(double seconds) { return UnixEpoch().AddSeconds(seconds); }
    /// Reads "yyyy-MM-dd", or that and "THH:mm:ss" with an optional fraction and "Z" or an offset, which makes it
    /// local.
    static std::optional<DateTime> TryParse(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr engine::DayOfWeek DayOfWeek() const {
        return static_cast<engine::DayOfWeek>((_ticks / TimeSpan::kTicksPerDay + 1) % 7);
    }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::kTicksPerDay); }
    /// The midnight that began this day.
    constexpr DateTime Date() const { return *this - TimeOfDay(); }

    constexpr DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    constexpr DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    constexpr DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    constexpr DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    constexpr DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int count) const;

    /// Both use the present offset of the zone. An unspecified time counts as local here, and as UTC in `ToLocalTime`.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    /// Whole seconds since 1970-01-01 00:00, rounded down. The kind is not looked at.
    constexpr int64_t ToUnixSeconds() const {
        return _ticks / TimeSpan::kTicksPerSecond - UnixEpoch()._ticks / TimeSpan::kTicksPerSecond;
    }
    /// Milliseconds since 1970-01-01 00:00, rounded towards 0. The kind is not looked at.
    constexpr int64_t ToUnixMilliseconds() const {
        return (_ticks - UnixEpoch()._ticks) / TimeSpan::kTicksPerMillisecond;
    }

    /// "MM/dd/yyyy HH:mm:ss", or a pattern of y, M, d, H, h, m, s and f; a backslash or quotes keep letters as they
    /// are.
    std::string ToString(std::string_view pattern = {}) const;
    /// What `TryParse` reads back: the fraction without trailing zeros, then "Z", the local offset or nothing.
    std::string ToIsoString() const;

    constexpr DateTime operator+(TimeSpan span) const { return DateTime(_ticks + span.Ticks(), _kind); }
    constexpr DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
