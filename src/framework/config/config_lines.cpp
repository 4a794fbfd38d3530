#include "framework/config/config_lines.h"

#include <array>
#include <cstring>

#include "framework/config/simple_value.h"
#include "framework/text/string_free.h"

namespace framework::ConfigLines {
namespace {

constexpr int kValueCapacity = 10'000;

bool IsIndentation(char c) {
    return c == '\t' || c == ' ';
}

/// Without the tabs and blanks at either end.
std::string_view TrimIndentation(std::string_view text) {
    while (!text.empty() && IsIndentation(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsIndentation(text.back())) text.remove_suffix(1);
    return text;
}

/// The length of the first line: one search for each line end, where a test of every byte against both costs more.
size_t LineLength(std::string_view text) {
    const auto* newline = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
    const size_t length = newline ? static_cast<size_t>(newline - text.data()) : text.size();
    const auto* carriage = static_cast<const char*>(std::memchr(text.data(), '\r', length));
    return carriage ? static_cast<size_t>(carriage - text.data()) : length;
}

}  // namespace

std::string_view TakeLine(std::string_view& document) {
    std::string_view line;
    while (line.empty() && !document.empty()) {
        const size_t length = LineLength(document);
        const char* const start = document.data();
        document.remove_prefix(std::min(document.size(), length + 1));
        size_t kept = length;
        while (kept > 0 && (IsIndentation(start[kept - 1]) || start[kept - 1] == ',')) --kept;
        line = {start, kept};
    }
    return line;
}

ItemLine SplitItemLine(std::string_view line) {
    // Most lines are as the writer made them, tabs and then "name : value" with no blank in either, or a line of no
    // blank at all. Those take a search for one blank and no more: this runs for each line of every profile read.
    const char* const end = line.data() + line.size();
    const char* start = line.data();
    while (start != end && *start == '\t') ++start;
    if (start != end && *start != ' ') {
        const auto* blank = static_cast<const char*>(std::memchr(start, ' ', end - start));
        if (!blank) return {.ValueText = {start, end}};
        const char* const value = blank + kNameSeparator.size();
        if (*start != '"' && value < end && blank[1] == ':' && blank[2] == ' ' &&
            (*value == '"' || !std::memchr(value, ' ', end - value))) {
            const char* nameEnd = blank;
            while (nameEnd[-1] == '\t') --nameEnd;  // the name starts with another character
            return {std::string_view(start, nameEnd), std::string_view(value, end)};
        }
    }

    size_t indentation = 0;
    while (indentation < line.size() && IsIndentation(line.data()[indentation])) ++indentation;
    const std::string_view bare = line.substr(indentation);  // its end is trimmed already
    // A quoted text runs to the end of the line, whatever separators it holds: split at one, a name that a player
    // typed with " : " in it would not read back.
    if (bare.starts_with('"')) return {.ValueText = bare};
    // A separator cannot start before the blank that ends the indentation.
    const size_t separator = line.find(kNameSeparator, indentation == 0 ? 0 : indentation - 1);
    if (separator == std::string_view::npos) return {.ValueText = bare};
    const std::string_view afterName = line.substr(separator + kNameSeparator.size());
    const std::string_view name = line.substr(0, separator);
    if (afterName.starts_with('"')) return {TrimIndentation(name), afterName};

    // The pieces between separators, empty ones left out: a name and a value, or else the first piece as the value.
    std::array<std::string_view, 3> pieces;
    size_t count = 0;
    const auto take = [&](std::string_view piece) {
        if (!piece.empty()) pieces.at(count++) = piece;
    };
    take(name);
    for (std::string_view rest = afterName; !rest.empty() && count < pieces.size();) {
        const std::string_view piece = rest.substr(0, rest.find(kNameSeparator));
        take(piece);
        rest.remove_prefix(std::min(rest.size(), piece.size() + kNameSeparator.size()));
    }
    if (count == 0) throw ConfigSerializerException("A configuration line holds only separators");
    const std::string_view first = TrimIndentation(pieces[0]);
    return count == 2 ? ItemLine{first, pieces[1]} : ItemLine{.ValueText = first};
}

StringFree& ValueText() {
    thread_local StringFree text(kValueCapacity);
    return text;
}

}  // namespace framework::ConfigLines
