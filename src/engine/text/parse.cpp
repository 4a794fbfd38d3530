/*
 * Reads a boolean or a number from trimmed text and returns nothing on failure instead of
 * throwing. The entire text has to match, so "12px" is refused, as is a number outside the range
 * of its type, such as 300 for uint8_t.
 */
#include "engine/text/parse.h"

#include <charconv>

#include "engine/text/strings.h"

namespace engine {

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = TrimView(text);
    if constexpr (std::is_same_v<T, bool>) {
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
        return std::nullopt;
    } else {
        // std::from_chars takes no leading plus, so it is removed here. In "+-5" it stays, which
        // makes the parse fail.
        if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
        if (text.empty()) return std::nullopt;
        T value{};
        const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
        if (error != std::errc() || end != text.end()) return std::nullopt;
        return value;
    }
}

// The template body is visible only here, so a further type needs its own line in this list to
// link.
template std::optional<bool> TryParse(std::string_view);
template std::optional<int8_t> TryParse(std::string_view);
template std::optional<uint8_t> TryParse(std::string_view);
template std::optional<int16_t> TryParse(std::string_view);
template std::optional<uint16_t> TryParse(std::string_view);
template std::optional<int32_t> TryParse(std::string_view);
template std::optional<uint32_t> TryParse(std::string_view);
template std::optional<int64_t> TryParse(std::string_view);
template std::optional<uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

}  // namespace engine
