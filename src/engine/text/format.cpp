/*
 * Fills composite patterns in one scan from left to right: plain letters are copied, a doubled
 * brace shrinks to one, and what stands between single braces is resolved as an item. A lone brace
 * or a bad item throws FormatError with the whole pattern in its message.
 */
#include "engine/text/format.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr int kMaxItemWidth = 10'000;

[[noreturn]] void FailPattern(std::string_view pattern) {
    throw FormatError("Input string was not in a correct format: " + std::string(pattern));
}

/// Cuts `text` at the first `mark` and returns what followed it.
std::optional<std::string_view> CutAt(std::string_view& text, char mark) {
    const size_t at = text.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view tail = text.substr(at + 1);
    text = text.substr(0, at);
    return tail;
}

std::string FormatItem(std::string_view item, std::string_view pattern, std::span<const FormatArg> args) {
    // The format is cut off first because it may hold commas itself: "0,-8:#,0" gives the format
    // "#,0", the width -8 and the index 0.
    const std::string_view format = CutAt(item, ':').value_or("");
    const auto width = TryParse<int>(CutAt(item, ',').value_or("0"));
    const auto index = TryParse<size_t>(item);
    // A missing width was read as 0, but an empty one, as in "{0,}", does not parse and is refused
    // here.
    if (!index || *index >= args.size() || !width || *width > kMaxItemWidth || *width < -kMaxItemWidth) {
        FailPattern(pattern);
    }
    const std::string text = args[*index].Text(format);
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

}  // namespace

std::string FormatArg::WriteCharacters(const void* text, std::string_view) {
    // Reads up to the first null character and ignores any format.
    return static_cast<const char*>(text);
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at];
        if (letter != '{' && letter != '}') {
            text += letter;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == letter) {
            text += pattern[++at];
        } else {
            const size_t end = pattern.find('}', at);
            if (letter == '}' || end == std::string_view::npos) FailPattern(pattern);
            text += FormatItem(pattern.substr(at + 1, end - at - 1), pattern, args);
            // The loop's own increment then steps past the closing brace.
            at = end;
        }
    }
    return text;
}

}  // namespace engine
