#pragma once

#include <bit>
#include <concepts>

#include "framework/layer.h"

namespace framework {

/// Flags by bit index: `flags[3]` reads one, `flags.Set(3, true)` writes it. A bit beyond the width is always off.
template <std::unsigned_integral Word>
struct BitFlags {
    Word Value = 0;

    constexpr bool operator[](int index) const { return (Value & Mask(index)) != 0; }
    constexpr void Set(int index, bool on) {
        Value = static_cast<Word>(on ? Value | Mask(index) : Value & ~Mask(index));
    }

    bool operator==(const BitFlags&) const = default;

private:
    static constexpr uint32_t Mask(int index) { return 1u << (index & 31); }
};

using ByteFlags = BitFlags<uint8_t>;
using Int16Flags = BitFlags<uint16_t>;

/// Bit fields inside an unsigned word. `offset` is the field's lowest bit; both it and `length` are below 64.
struct BitPacker {
    template <std::unsigned_integral Word>
    static constexpr void WriteBits(Word& store, int offset, int length, uint64_t value) {
        store = static_cast<Word>((store & ~(Mask(length) << offset)) | ((value & Mask(length)) << offset));
    }
    template <std::unsigned_integral Word>
    static constexpr Word ReadBits(Word store, int offset, int length) {
        return static_cast<Word>((uint64_t{store} >> offset) & Mask(length));
    }
    static constexpr void WriteBit(auto& store, int offset, bool value) { WriteBits(store, offset, 1, value); }
    static constexpr bool ReadBit(auto store, int offset) { return ReadBits(store, offset, 1) != 0; }

private:
    static constexpr uint64_t Mask(int length) { return (uint64_t{1} << length) - 1; }
};

/// The same bytes as another type of equal size. It gives a copy, since a reference of another type to the same bytes
/// breaks the language's aliasing rule: to change a value, convert it back.
struct Reinterpret {
    template <class To>
    static constexpr To ToType(const auto& data) {
        return std::bit_cast<To>(data);
    }
    static constexpr int64_t ToInt64(const auto& data) { return ToType<int64_t>(data); }
    static constexpr uint64_t ToUInt64(const auto& data) { return ToType<uint64_t>(data); }
};

}  // namespace framework
