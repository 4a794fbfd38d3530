/*
 * Converts dates and durations to and from unsigned 32-bit counts of seconds, and describes those
 * counts as the stored fields.
 */
#include "framework/util/unix_time.h"

#include "engine/types/type_builder.h"

namespace framework {

void UnixDateTimeUtc::Describe(TypeBuilder<UnixDateTimeUtc>& type) {
    type.Named("Quarn.Utils.UnixDateTimeUtc").Field("UnixSeconds", &UnixDateTimeUtc::UnixSeconds);
}

// A default DateTime is caught before the conversion, so that it stores 0.
UnixDateTimeUtc::UnixDateTimeUtc(DateTime time)
    : UnixSeconds(time == DateTime() ? 0 : static_cast<uint32_t>(time.ToUniversalTime().ToUnixSeconds())) {}

// Has no special case for 0, which converts like any other count.
DateTime UnixDateTimeUtc::ToDateTime() const {
    return DateTime::FromUnixSeconds(UnixSeconds);
}

std::string UnixDateTimeUtc::ToString() const {
    return ToDateTime().ToString();
}

void TimeSpanSeconds::Describe(TypeBuilder<TimeSpanSeconds>& type) {
    type.Field("Seconds", &TimeSpanSeconds::Seconds).Parser([](std::string_view text) {
        return TimeSpanSeconds(TimeSpan::FromSeconds(ParseAs<uint32_t>(text)));
    });
}

TimeSpanSeconds::TimeSpanSeconds(TimeSpan duration) : Seconds(Truncate<uint32_t>(duration.TotalSeconds())) {}

}  // namespace framework
