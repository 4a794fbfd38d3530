/*
 * Does the calendar arithmetic, formatting and parsing behind dates and time spans. Civil dates
 * come from `std::chrono`, while everything else is a count of ticks, so a year, month or day is
 * worked out afresh at each call. Both `ToString` methods hand their pattern to `FillPattern` with
 * a callback for their own letters, and fall back on `ClockPart` for those they share. Parsing
 * runs the text once through `IsoReader`, checks the numbers in `TryUtc` and applies fraction and
 * offset in `Shifted`. Zone changes add or subtract the one offset that `LocalOffset` gives.
 */
#include "engine/calendar/date_time.h"

#include <chrono>

#include "engine/frame/time.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr size_t kFractionDigits = 7;
constexpr int kLastYear = 9999;

// Goes through `Date()` because `Days()` cuts towards zero. Noon on 1969-12-31 is half a day
// before the epoch and would come out as day 0, 1970-01-01; its midnight is exactly -1.
chrono::year_month_day CivilDate(DateTime time) {
    return chrono::sys_days(chrono::days((time.Date() - DateTime::UnixEpoch()).Days()));
}

// Gives nothing for numbers that name no real moment. The ranges are checked before chrono sees
// the numbers, as its year, month and day types are narrower than int and could turn a wild value
// into a valid one. `date.ok()` then refuses days such as 30 February. A second of 60 is refused
// too. The result is of kind Utc, which the additions carry over from the epoch.
std::optional<DateTime> TryUtc(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int first, int last) { return first <= value && value <= last; };
    if (!within(year, 1, kLastYear) || !within(month, 1, 12) || !within(day, 1, 31)) return std::nullopt;
    const auto date = chrono::year(year) / month / day;
    if (!date.ok() || !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return std::nullopt;
    const auto days = static_cast<double>(chrono::sys_days(date).time_since_epoch().count());
    return DateTime::UnixEpoch().AddDays(days).AddHours(hour).AddMinutes(minute).AddSeconds(second);
}

/// Stops at the ends of the calendar, so that its first and last moments can change zone.
DateTime Shifted(DateTime time, TimeSpan by, DateTimeKind kind) {
    // The sum is clamped as plain ticks, since the constructor throws for anything outside the
    // calendar.
    return DateTime(std::clamp<int64_t>(time.Ticks() + by.Ticks(), 0, DateTime::MaxValue().Ticks()), kind);
}

TimeSpan LocalOffset() {
    return TimeSpan::FromSeconds(Time::LocalOffsetSeconds());
}

std::string Digits(int64_t value, size_t width) {
    return PadLeft(std::to_string(value), width, '0');
}

/// What the letters that dates and spans share stand for; nothing for any other letter.
std::optional<std::string> ClockPart(TimeSpan time, char letter, size_t width) {
    switch (letter) {
        case 'm': return Digits(time.Minutes(), width);
        case 's': return Digits(time.Seconds(), width);
        // Padded to all seven digits first, then cut from the right: 0.05 s is 500000 ticks,
        // "0500000", and "ff" shows "05". A run longer than seven still gives seven digits.
        case 'f': return Digits(time.Ticks() % TimeSpan::kTicksPerSecond, kFractionDigits).substr(0, width);
        default: return std::nullopt;
    }
}

/// Replaces each run of one letter with what `part(letter, length)` answers.
std::string FillPattern(std::string_view pattern, const auto& part) {
    std::string text;
    bool quoted = false;
    while (!pattern.empty()) {
        const char letter = pattern.front();
        size_t length = 1;
        // A quote is never copied; it only switches whether the letters that follow are taken
        // literally.
        if (letter == '\'') {
            quoted = !quoted;
        } else if (letter == '\\') {
            // The character after the backslash is copied as it is, even inside quotes. A
            // backslash at the very end adds nothing, and the length of 1 keeps the removal within
            // the pattern.
            text += pattern.substr(1, 1);
            length = std::min<size_t>(2, pattern.size());
        } else {
            length = std::min(pattern.find_first_not_of(letter), pattern.size());
            // A run that is quoted, or that `part` does not know, is copied unchanged, which is
            // how separators such as ':' get through.
            text += (quoted ? std::nullopt : part(letter, length)).value_or(std::string(length, letter));
        }
        pattern.remove_prefix(length);
    }
    return text;
}

/// Takes an ISO 8601 text apart from the front, and remembers whether all went well.
class IsoReader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit IsoReader(std::string_view text) : _rest(text) {}

    // A missing character is no failure here, so this also serves to test for optional parts.
    bool Skip(char expected) {
        if (!_rest.starts_with(expected)) return false;
        _rest.remove_prefix(1);
        return true;
    }
    // Wants exactly this many digits. With fewer it marks the failure but still returns a number,
    // so the caller can read on and ask `ReadAll` once at the end.
    int Number(int digits) {
        int value = 0;
        for (; digits > 0 && AtDigit(); --digits) value = value * 10 + TakeDigit();
        _failed |= digits > 0;
        return value;
    }
    int TwoDigitsAfter(char separator) {
        _failed |= !Skip(separator);
        return Number(2);
    }
    TimeSpan Fraction() {
        _failed |= !AtDigit();
        int64_t ticks = 0;
        // The first digit is worth a tenth of a second, 1000000 ticks. After the seventh the unit
        // is 0, so further digits are consumed but add nothing.
        for (int64_t unit = TimeSpan::kTicksPerSecond / 10; AtDigit(); unit /= 10) ticks += TakeDigit() * unit;
        return TimeSpan(ticks);
    }
    std::optional<TimeSpan> Offset() {
        const bool west = Skip('-');
        if (!west && !Skip('+')) return std::nullopt;
        // Read in a statement of its own, because the order in which the operands of a sum are
        // evaluated is not fixed and the minutes must come second.
        const int hours = Number(2);
        const TimeSpan offset = TimeSpan::FromMinutes(hours * 60 + TwoDigitsAfter(':'));
        return west ? -offset : offset;
    }
    bool ReadAll() const { return !_failed && _rest.empty(); }

private:
    bool AtDigit() const { return !_rest.empty() && _rest[0] >= '0' && _rest[0] <= '9'; }
    // Only valid after `AtDigit`; the old view is returned for its first character while the
    // shortened one is stored.
    int TakeDigit() { return std::exchange(_rest, _rest.substr(1))[0] - '0'; }

    std::string_view _rest;
    bool _failed = false;
};

}  // namespace

std::string TimeSpan::ToString(std::string_view pattern) const {
    // Patterns see the length without its sign; only the default form writes "-".
    const TimeSpan length = _ticks < 0 ? -*this : *this;
    if (pattern.empty()) {
        // The nested calls pass a pattern and so take the other branch. 25 hours give "1." and
        // "01:00:00", as hours are counted within the day.
        return (_ticks < 0 ? "-" : "") + (Days() != 0 ? ToString("d.") : "") +
               ToString(_ticks % kTicksPerSecond != 0 ? "hh:mm:ss.fffffff" : "hh:mm:ss");
    }
    return FillPattern(pattern, [&](char letter, size_t width) -> std::optional<std::string> {
        if (letter == 'd') return Digits(length.Days(), width);
        if (letter == 'h') return Digits(length.Hours(), width);
        return ClockPart(length, letter, width);
    });
}

DateTime DateTime::UtcNow() {
    return UnixEpoch() + TimeSpan(Time::UtcMilliseconds() * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second) {
    if (const auto time = TryUtc(year, month, day, hour, minute, second)) return *time;
    throw std::out_of_range("There is no such date and time");
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    IsoReader in(text);
    const int year = in.Number(4);
    const int month = in.TwoDigitsAfter('-');
    const int day = in.TwoDigitsAfter('-');
    // The time is optional, but once 'T' or a space is there, hours, minutes and seconds are all
    // required.
    const bool timed = in.Skip('T') || in.Skip(' ');
    const int hour = timed ? in.Number(2) : 0;
    const int minute = timed ? in.TwoDigitsAfter(':') : 0;
    const int second = timed ? in.TwoDigitsAfter(':') : 0;
    const TimeSpan fraction = in.Skip('.') ? in.Fraction() : TimeSpan();
    const bool utc = in.Skip('Z');
    // After 'Z' no offset is read, so one that follows stays in the text and `ReadAll` refuses it.
    const std::optional<TimeSpan> offset = utc ? std::nullopt : in.Offset();

    const std::optional<DateTime> time = TryUtc(year, month, day, hour, minute, second);
    if (!time || !in.ReadAll()) return std::nullopt;
    // The offset is subtracted to reach UTC: 12:00+02:00 is 10:00 UTC, which is then moved to the
    // local zone.
    if (offset) return Shifted(*time, fraction - *offset, DateTimeKind::Utc).ToLocalTime();
    return Shifted(*time, fraction, utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(*this).day()));
}

DateTime DateTime::AddMonths(int count) const {
    // Adding months keeps the day number, so 31 January plus one month is first an invalid 31
    // February. It is replaced by the last day of that month, 28 February in 2023. Adding the
    // difference in days leaves the time of day and the kind alone.
    const auto date = CivilDate(*this) + chrono::months(count);
    const chrono::sys_days day = date.ok() ? date : chrono::year_month_day(date.year() / date.month() / chrono::last);
    return AddDays(static_cast<double>((day - chrono::sys_days(CivilDate(*this))).count()));
}

DateTime DateTime::ToUniversalTime() const {
    return _kind == DateTimeKind::Utc ? *this : Shifted(*this, -LocalOffset(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local ? *this : Shifted(*this, LocalOffset(), DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty()) pattern = "MM/dd/yyyy HH:mm:ss";
    return FillPattern(pattern, [&](char letter, size_t width) -> std::optional<std::string> {
        switch (letter) {
            // One or two letters show the year within its century, 24 for 2024; longer runs show
            // it whole.
            case 'y': return Digits(width <= 2 ? Year() % 100 : Year(), width);
            case 'M': return Digits(Month(), width);
            case 'd': return Digits(Day(), width);
            case 'H': return Digits(Hour(), width);
            // Maps 0 to 12, 12 to 12 and 13 to 1.
            case 'h': return Digits((Hour() + 11) % 12 + 1, width);
            default: return ClockPart(TimeOfDay(), letter, width);
        }
    });
}

std::string DateTime::ToIsoString() const {
    // Trimming the point along with the zeros leaves ".5" for half a second and nothing for a
    // whole one.
    const std::string text = ToString("yyyy-MM-ddTHH:mm:ss") + TrimEnd(ToString(".fffffff"), "0.");
    if (_kind != DateTimeKind::Local) return _kind == DateTimeKind::Utc ? text + "Z" : text;
    const TimeSpan offset = LocalOffset();
    // The sign stands in the pattern, since a pattern formats the span without it.
    return text + offset.ToString(offset < TimeSpan() ? "-hh:mm" : "+hh:mm");
}

}  // namespace engine
