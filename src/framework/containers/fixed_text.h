#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

/// UTF-8 text held inline in `Bytes` bytes: a 16-bit byte length, the text and a closing zero. A longer text is cut
/// between characters, never inside one. A record that holds it stays a plain value and needs no allocation.
template <size_t Bytes>
class FixedText {
public:
    static constexpr size_t kCapacity = Bytes - sizeof(uint16_t) - 1;

    FixedText() = default;
    FixedText(std::string_view text) { Assign(text); }
    FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    std::string_view View() const { return {_bytes.data(), _length}; }
    operator std::string_view() const { return View(); }
    std::string ToString() const { return std::string(View()); }
    bool empty() const { return _length == 0; }
    void clear() { Assign({}); }

    bool operator==(const FixedText& other) const { return View() == other.View(); }
    bool operator==(std::string_view other) const { return View() == other; }

private:
    void Assign(std::string_view text) {
        size_t length = std::min(text.size(), kCapacity);
        const auto isContinuation = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
        if (length < text.size()) {
            while (length > 0 && isContinuation(text[length])) --length;
        }
        std::fill(std::copy_n(text.begin(), length, _bytes.begin()), _bytes.end(), '\0');
        _length = static_cast<uint16_t>(length);
    }

    uint16_t _length = 0;
    std::array<char, Bytes - sizeof(uint16_t)> _bytes{};
};

}  // namespace framework
