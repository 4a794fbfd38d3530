#include "framework/text/mut_string.h"

#include "engine/math/math.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"

namespace framework {

MutString::MutString(int capacity) : _capacity(std::max(capacity, 0)) {
    _written.reserve(_capacity);
}

void MutString::Clear(char fill) {
    _written.clear();
    _cursor = 0;
    _fill = fill;
}

void MutString::SetValue(int value, int minSize) {
    Clear();
    AppendValue(value, minSize);
}

void MutString::AppendValue(int value, int minSize) {
    const size_t width = value == 0 ? 1 : std::max(minSize, 1);
    AppendNumber(value < 0, PadLeft(std::to_string(std::abs(int64_t{value})), width, '0'));
}

void MutString::AppendValue(float value, int pointDigits) {
    const size_t decimals = std::max(pointDigits, 0);
    if (_capacity < decimals + 2) return;
    const int scaled = RoundToInt(std::abs(value) * static_cast<float>(std::pow(10.0, decimals)));
    std::string digits = PadLeft(std::to_string(scaled), decimals + 1, '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    AppendNumber(value < 0, digits);
}

void MutString::AppendValue(std::string_view value) {
    const size_t length = Utf16Length(value);
    if (length > Room()) return;
    _written += value;
    _cursor += length;
}

std::string MutString::Value() const {
    return _written + std::string(Room(), _fill);
}

void MutString::AppendNumber(bool negative, std::string_view digits) {
    if (negative) AppendValue("-");
    AppendValue(digits.substr(digits.size() - std::min(digits.size(), Room())));
}

}  // namespace framework
