/*
 * Packs a DateTime with its kind into one 64-bit number, and unpacks it.
 */
#include "lobby_service/messages/message.h"

namespace lobby_service {
namespace {

constexpr int64_t kUtcDateBit = int64_t{1} << 62;
constexpr int64_t kLocalDateBit = INT64_MIN;

}  // namespace

int64_t ToBinaryDate(DateTime time) {
    if (time.Kind() == DateTimeKind::Local) return time.ToUniversalTime().Ticks() | kLocalDateBit;
    return time.Ticks() | (time.Kind() == DateTimeKind::Utc ? kUtcDateBit : 0);
}

DateTime FromBinaryDate(int64_t binary) {
    const int64_t ticks = binary & (kUtcDateBit - 1);
    // The reader's own zone applies: 12:00 local sent from UTC+2 is stored as 10:00 and read as
    // 11:00 at UTC+1.
    if (binary & kLocalDateBit) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks, binary & kUtcDateBit ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

}  // namespace lobby_service
