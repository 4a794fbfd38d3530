#pragma once

#include <bit>
#include <cstring>

#include "framework/serialization/serializer.h"

namespace framework {

static_assert(std::endian::native == std::endian::little, "Numbers are copied to the wire as they lie in memory");

/// A cursor over bytes that it does not own. Passing either end throws `SerializationError`.
class StorePtr {
public:
    static constexpr size_t kMaxTextLength = 254;

    StorePtr() = default;
    static StorePtr ForReading(std::span<const uint8_t> data);
    static StorePtr ForWriting(std::span<uint8_t> room);

    const uint8_t* RawPtr() const { return _data.data() + _position; }
    /// The distance from `root` to the cursor, also when reading; negative when the cursor lies before it.
    int GetWritenBytesCount(const uint8_t* root) const { return static_cast<int>(RawPtr() - root); }
    size_t BytesLeft() const { return _data.size() - _position; }
    /// Leaves the bytes as they are; a negative count moves back.
    void MoveBytes(int count);

    /// To the next multiple, counted from the start. A writer pads with zeros.
    void Align(int boundary);
    void Align2() { Align(2); }
    void Align4() { Align(4); }
    void Align8() { Align(8); }

    void WriteByte(uint8_t value) { WriteNumber(value); }
    void WriteSByte(int8_t value) { WriteNumber(value); }
    void WriteInt16(int16_t value) { WriteNumber(value); }
    void WriteUInt16(uint16_t value) { WriteNumber(value); }
    void WriteInt32(int32_t value) { WriteNumber(value); }
    void WriteUInt32(uint32_t value) { WriteNumber(value); }
    void WriteInt64(int64_t value) { WriteNumber(value); }
    void WriteUInt64(uint64_t value) { WriteNumber(value); }
    void WriteSingle(float value) { WriteNumber(value); }
    void WriteBytes(std::span<const uint8_t> bytes);
    /// A length byte, 255 for a missing text, then one byte for each UTF-16 unit. A longer text throws.
    void WriteUtf8_L254(std::optional<std::string_view> text);
    void WriteUtf8String64(const NString64& text);
    /// As 100-nanosecond steps since 1601-01-01 UTC.
    void WriteDateTime(DateTime time);

    /// Any number of a fixed size, as the machine holds it: little-endian here.
    void WriteNumber(auto value) { std::memcpy(Reserve(sizeof value), &value, sizeof value); }
    template <class T>
    T ReadNumber() {
        T value;
        std::memcpy(&value, _data.data() + Advance(sizeof value), sizeof value);
        return value;
    }

    uint8_t ReadByte() { return ReadNumber<uint8_t>(); }
    int8_t ReadSByte() { return ReadNumber<int8_t>(); }
    int16_t ReadInt16() { return ReadNumber<int16_t>(); }
    uint16_t ReadUInt16() { return ReadNumber<uint16_t>(); }
    int32_t ReadInt32() { return ReadNumber<int32_t>(); }
    uint32_t ReadUInt32() { return ReadNumber<uint32_t>(); }
    int64_t ReadInt64() { return ReadNumber<int64_t>(); }
    uint64_t ReadUInt64() { return ReadNumber<uint64_t>(); }
    float ReadSingle() { return ReadNumber<float>(); }
    std::span<const uint8_t> ReadBytes(size_t count) { return _data.subspan(Advance(count), count); }
    std::optional<std::string> ReadUtf8_L254();
    NString64 ReadUtf8String64();
    DateTime ReadDateTime();

private:
    /// Answers the position before the step.
    size_t Advance(size_t count) {
        if (count > BytesLeft()) ThrowPastEnd(count);
        return std::exchange(_position, _position + count);
    }
    uint8_t* Reserve(size_t count) {
        if (!_writable) ThrowNotWritable();
        return _writable + Advance(count);
    }
    [[noreturn]] void ThrowPastEnd(size_t count) const;
    [[noreturn]] static void ThrowNotWritable();

    // The memory and a position in it, where a bare pointer to the next byte would know no end to stop a short or
    // hostile body at.
    std::span<const uint8_t> _data;
    uint8_t* _writable = nullptr;  // the start of the same bytes, unless reading
    size_t _position = 0;
};

}  // namespace framework
