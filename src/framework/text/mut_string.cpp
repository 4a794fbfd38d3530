#include "framework/text/mut_string.h"

#include "engine/math/math.h"
#include "engine/text/utf.h"

namespace framework {

namespace {

constexpr uint64_t kBase = 10;

}  // namespace

MutString::MutString(int capacity) : _capacity(std::max(capacity, 0)) {
    _stringBuff.reserve(_capacity * kMostUtf8BytesOfAUnit);
    Clear();
}

MutString::MutString(const MutString& other)
    : _written(other._written), _capacity(other._capacity), _cursor(other._cursor) {
    _stringBuff.reserve(_capacity * kMostUtf8BytesOfAUnit);
    _stringBuff = other._stringBuff;
}

MutString& MutString::operator=(const MutString& other) {
    if (this != &other) *this = MutString(other);
    return *this;
}

void MutString::Clear(char fill) {
    _stringBuff.assign(_capacity, fill);
    _written = 0;
    _cursor = 0;
}

void MutString::SetValue(int value, int minSize) {
    Clear();
    AppendValue(value, minSize);
}

void MutString::AppendValue(int value, int minSize) {
    if (value < 0) AppendValue("-");
    const auto magnitude = static_cast<uint64_t>(std::abs(int64_t{value}));
    AppendMagnitude(magnitude, value == 0 ? 1 : std::max(minSize, 1), 0);
}

void MutString::AppendValue(float value, int pointDigits) {
    const size_t decimals = std::max(pointDigits, 0);
    if (_capacity < decimals + 2) return;
    if (value < 0) AppendValue("-");
    const int scaled = RoundToInt(std::abs(value) * static_cast<float>(std::pow(10.0, decimals)));
    AppendMagnitude(static_cast<uint64_t>(std::abs(int64_t{scaled})), 1, decimals);
}

void MutString::AppendValue(std::string_view value) {
    const size_t length = Utf16Length(value);
    if (length > Room()) return;
    // Takes the place of as many fill units as the text has, all within the reserved room.
    _stringBuff.replace(_written, length, value);
    _written += value.size();
    _cursor += length;
}

void MutString::AppendMagnitude(uint64_t magnitude, size_t minDigits, size_t decimals) {
    // Digits and the point are one byte and one unit each, and the fill behind the cursor has a byte for each unit of
    // room, so they are written over it.
    char* const start = _stringBuff.data() + _written;
    const size_t room = Room();
    size_t count = 0;
    const auto put = [&](char character) {
        if (count < room) start[count++] = character;
    };
    const auto putDigit = [&] {
        put(static_cast<char>('0' + magnitude % kBase));
        magnitude /= kBase;
    };
    for (size_t i = 0; i < decimals; ++i) putDigit();
    if (decimals > 0) put('.');
    size_t wholeDigits = 0;
    do {
        putDigit();
        ++wholeDigits;
    } while (magnitude != 0 && count < room);
    for (; wholeDigits < minDigits && count < room; ++wholeDigits) put('0');
    std::reverse(start, start + count);
    _written += count;
    _cursor += count;
}

}  // namespace framework
