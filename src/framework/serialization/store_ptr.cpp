/*
 * Moves one position through a borrowed span of bytes, for reading and writing alike. Reads step
 * through `Advance` and writes through `Reserve`, which also demands a writable start, so a step
 * that does not fit throws before the position moves. Texts and dates are built from these steps
 * and must be read in the order they were written.
 */
#include "framework/serialization/store_ptr.h"

#include "engine/text/format.h"
#include "engine/text/utf.h"

namespace framework {
namespace {

// Cannot be mistaken for a length, as texts stop at 254 units.
constexpr uint8_t kNullTextMark = 255;
/// 1601-01-01, the zero of dates on the wire.
constexpr int64_t kWireEpochTicks = 584'388 * TimeSpan::kTicksPerDay;

}  // namespace

StorePtr StorePtr::ForReading(std::span<const uint8_t> data) {
    StorePtr cursor;
    cursor._data = data;
    return cursor;
}

StorePtr StorePtr::ForWriting(std::span<uint8_t> room) {
    StorePtr cursor = ForReading(room);
    cursor._writable = room.data();
    return cursor;
}

void StorePtr::MoveBytes(int count) {
    // Widened first, because negating the lowest int would overflow.
    if (count < 0 && std::cmp_greater(-static_cast<int64_t>(count), _position))
        throw SerializationError("The cursor moved before the start of the body");
    if (count > 0 && std::cmp_greater(count, BytesLeft())) ThrowPastEnd(count);
    // A negative count wraps when it becomes a size_t, and the sum wraps back: 10 with -3 gives 7.
    _position += count;
}

void StorePtr::Align(int boundary) {
    if (boundary < 1) throw std::invalid_argument("An alignment is at least 1");
    // The outer remainder turns a full boundary into 0: for 4, position 6 needs 2 bytes and
    // position 8 none.
    const size_t padding = (boundary - _position % boundary) % boundary;
    if (_writable) {
        std::fill_n(Reserve(padding), padding, 0);
    } else {
        Advance(padding);
    }
}

void StorePtr::WriteBytes(std::span<const uint8_t> bytes) {
    std::ranges::copy(bytes, Reserve(bytes.size()));
}

void StorePtr::WriteUtf8_L254(std::optional<std::string_view> text) {
    if (!text) return WriteByte(kNullTextMark);
    const size_t length = Utf16Length(*text);
    if (length > kMaxTextLength) throw SerializationError("out message limit, 0...254 symbols ");
    // Length and text are reserved together, so a text that does not fit leaves the body
    // untouched.
    uint8_t* out = Reserve(1 + length);
    *out++ = static_cast<uint8_t>(length);
    ForEachUtf16Unit(*text, [&](char16_t unit) { *out++ = static_cast<uint8_t>(unit); });
}

void StorePtr::WriteUtf8String64(const NString64& text) {
    WriteByte(static_cast<uint8_t>(text.Characters().size()));
    WriteBytes(text.Characters());
}

void StorePtr::WriteDateTime(DateTime time) {
    if (time.Kind() == DateTimeKind::Local) time = time.ToUniversalTime();
    WriteInt64(time.Ticks() - kWireEpochTicks);
}

std::optional<std::string> StorePtr::ReadUtf8_L254() {
    const uint8_t length = ReadByte();
    if (length == kNullTextMark) return std::nullopt;
    return WidenText(ReadBytes(length));
}

NString64 StorePtr::ReadUtf8String64() {
    return NString64::FromBytes(ReadBytes(std::min<size_t>(ReadByte(), NString64::kCapacity)));
}

DateTime StorePtr::ReadDateTime() {
    const int64_t ticks = ReadInt64();
    // Compares before the epoch is added, so that a huge count cannot overflow. The lowest count
    // allowed lands on tick 0.
    if (ticks < -kWireEpochTicks || ticks > DateTime::MaxValue().Ticks() - kWireEpochTicks) {
        throw SerializationError("The date is outside the calendar");
    }
    return DateTime(ticks + kWireEpochTicks, DateTimeKind::Utc);
}

void StorePtr::ThrowPastEnd(size_t count) const {
    throw SerializationError(Format("{0} bytes at {1} pass the end of a body of {2}", count, _position, _data.size()));
}

void StorePtr::ThrowNotWritable() {
    throw SerializationError("The cursor has no room to write into");
}

}  // namespace framework
