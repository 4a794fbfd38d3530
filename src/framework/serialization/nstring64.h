#pragma once

#include "framework/layer.h"

namespace framework {

/// A short name kept inline: at most 62 characters of one byte each, so only U+0000 to U+00FF survive.
class NString64 {
public:
    static constexpr int kCapacity = 62;

    NString64() = default;
    /// Cuts a longer text, and keeps the low byte of each UTF-16 unit.
    explicit NString64(std::optional<std::string_view> text);
    static NString64 FromBytes(std::span<const uint8_t> characters);

    char16_t operator[](int index) const { return _buffer.at(index); }
    void Set(int index, char16_t unit) { _buffer.at(index) = static_cast<uint8_t>(unit); }
    std::span<const uint8_t> Characters() const { return {_buffer.data(), std::min<size_t>(Length, kCapacity)}; }

    std::string ToString() const;
    bool operator==(const NString64&) const = default;

    uint16_t Length = 0;

private:
    std::array<uint8_t, kCapacity> _buffer{};
};

/// The text of a wire form that holds the low byte of each UTF-16 unit.
std::string WidenText(std::span<const uint8_t> bytes);

}  // namespace framework
