#include "framework/text/string_free.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/text/utf.h"

namespace framework {

StringFree::StringFree(int capacity) : _capacity(std::max(capacity, 0)) {
    _string.reserve(_capacity * kMostUtf8BytesOfAUnit);
    _string.assign(_capacity, '\0');
}

int32_t StringFree::GetHashCode() const {
    constexpr uint32_t kHashBase = 31;
    uint32_t hash = 0;
    engine::ForEachUtf16Unit(Content(), [&](char16_t unit) { hash = hash * kHashBase + unit; });
    return static_cast<int32_t>(hash);
}

int StringFree::GetIntLength(uint64_t value) {
    constexpr uint64_t kBase = 10;
    int digits = 1;
    for (; value >= kBase; value /= kBase) ++digits;
    return digits;
}

void StringFree::Clear() {
    _bytes = 0;
    _length = 0;
    Terminate();
}

void StringFree::FillWithChars(char value, int startIndex, int repeatCount) {
    if (repeatCount < 0) throw std::out_of_range("repeatCount is negative");
    for (int i = 0; i < repeatCount; ++i) SetChar(startIndex + i, value);
}

void StringFree::Append(std::string_view value) {
    value = value.substr(0, value.find('\0'));
    // Most texts are plain ASCII, whose bytes are their units: one pass that ors every byte tells, without a branch a
    // byte, and only other texts are counted unit by unit.
    uint8_t high = 0;
    for (const char byte : value) high |= static_cast<uint8_t>(byte);
    const size_t units = _length + (high < 0x80 ? value.size() : engine::Utf16Length(value));
    const size_t bytes = _bytes + value.size();
    if (units >= static_cast<size_t>(_capacity) || bytes >= _string.capacity()) {
        throw std::out_of_range("idx is outside the text buffer");
    }
    if (bytes >= _string.size()) _string.resize(bytes + 1, '\0');
    CharCopy(&_string[_bytes], value);
    _bytes = bytes;
    _length = units;
    Terminate();
}

void StringFree::CharCopy(char* destination, std::string_view source) {
    // One copy of the run: the library's copy moves it by words already where the memory allows, so there is no
    // separate two- and four-byte copy.
    if (!source.empty()) std::memcpy(destination, source.data(), source.size());
}

void StringFree::Append(const Guid& guid) {
    Append(GuidConverter::Convert(guid));
}

thread_local StringFree GuidConverter::_data(40);

const StringFree& GuidConverter::Convert(const Guid& guid) {
    GuidToHex(guid);
    return _data;
}

void GuidConverter::GuidToHex(const Guid& guid) {
    // Bytes as they lie in memory: a 32-bit field and two 16-bit ones, all little-endian, then eight single bytes.
    _data.Clear();
    size_t at = AppendGuidPartRever(guid, 0, 4);
    _data.Append("-");
    at = AppendGuidPartRever(guid, at, 2);
    _data.Append("-");
    at = AppendGuidPartRever(guid, at, 2);
    _data.Append("-");
    at = AppendGuidPart(guid, at, 2);
    _data.Append("-");
    AppendGuidPart(guid, at, 6);
}

size_t GuidConverter::AppendGuidPartRever(const Guid& bytes, size_t at, size_t num) {
    for (size_t i = num; i > 0; --i) AppendHex(bytes.Data.at(at + i - 1));
    return at + num;
}

size_t GuidConverter::AppendGuidPart(const Guid& bytes, size_t at, size_t num) {
    for (size_t i = 0; i < num; ++i) AppendHex(bytes.Data.at(at + i));
    return at + num;
}

void GuidConverter::AppendHex(uint8_t byte) {
    _data.Append(std::string_view(_hexTable[byte].data(), 2));
}

void StringFree::Append(double value, uint8_t precision) {
    if (AppendNaN(value)) return;
    // Such a number keeps its point, or it would read back as an integer that it does not fit.
    if (std::abs(value) > INT32_MAX) {
        std::array<char, std::numeric_limits<double>::max_exponent10 + UINT8_MAX + 3> digits{};  // sign, point
        const auto written = fmt::format_to_n(digits.data(), digits.size(), "{:.{}f}", value, precision);
        return Append(std::string_view(digits.data(), written.out));
    }

    const auto whole = static_cast<int32_t>(value);
    if (value < 0 && whole == 0) Append("-");
    Append(whole);
    double fraction = value - whole;
    int zeros = 0;
    for (int i = 0; i < precision; ++i) {
        fraction *= 10;
        if (std::abs(fraction) < 1) ++zeros;
    }
    // Past nine decimals the digits would not fit their word.
    const auto decimals = static_cast<uint32_t>(std::min<double>(std::abs(fraction), UINT32_MAX));
    if (decimals == 0) return;
    Append(".");
    for (int i = 0; i < zeros; ++i) Append("0");
    Append(decimals);
}

bool StringFree::AppendNaN(double value) {
    if (std::isnan(value)) AppendNaN();
    if (std::isinf(value)) AppendInfinity(value > 0);
    return !std::isfinite(value);
}

size_t StringFree::Checked(int64_t idx) const {
    if (idx < 0 || idx >= std::ssize(_string)) throw std::out_of_range("idx is outside the text buffer");
    return idx;
}

}  // namespace framework
