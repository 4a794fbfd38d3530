/*
 * Cuts, joins, pads, compares and recodes UTF-8 text. Trimming, splitting, replacing and hex work
 * on bytes, while padding counts code points and letter case goes through UTF-32 and a fixed table
 * of letter runs. No state is kept between calls. The views from TrimView, AsBytes and AsText last
 * only as long as the caller's memory.
 */
#include "engine/text/strings.h"

#include <charconv>

#include "engine/text/utf.h"

namespace engine {
namespace {

/// Every `step`th code point from `first` to `last` is a capital whose small letter lies `offset` further on.
struct CapitalRun {
    char32_t first;
    char32_t last;
    char32_t step;
    char32_t offset;

    bool Holds(char32_t letter) const { return letter >= first && letter <= last && (letter - first) % step == 0; }
};

// Gaps between the runs are deliberate: × (U+00D7) parts Ö from Ø because it has no small letter.
// In the runs of step 2 capitals and small letters alternate, hence the offset of 1.
constexpr CapitalRun kCapitalRuns[] = {
    {U'A', U'Z', 1, 32}, {U'À', U'Ö', 1, 32}, {U'Ø', U'Þ', 1, 32}, {U'Ā', U'Į', 2, 1},
    {U'Ĳ', U'Ķ', 2, 1},  {U'Ĺ', U'Ň', 2, 1},  {U'Ŋ', U'Ŷ', 2, 1},  {U'Ź', U'Ž', 2, 1},
    {U'Ѐ', U'Џ', 1, 80}, {U'А', U'Я', 1, 32}, {U'Ґ', U'Ҿ', 2, 1},
};

std::string PaddingFor(std::string_view text, size_t width, char fill) {
    // The `min` keeps the unsigned subtraction from wrapping when the text is already wider than
    // `width`.
    return width == 0 ? "" : std::string(width - std::min(width, CountCodePoints(text)), fill);
}

std::string ChangeCase(std::string_view text, bool toUpper) {
    std::u32string letters = ToUtf32(text);
    for (char32_t& letter : letters) {
        for (const CapitalRun& run : kCapitalRuns) {
            // For upper case the would-be capital is tested: 'a' (97) less 32 is 65, which the
            // first run holds. A code point below the offset wraps to a huge value and fails the
            // range test.
            if (!run.Holds(toUpper ? letter - run.offset : letter)) continue;
            letter = toUpper ? letter - run.offset : letter + run.offset;
            break;
        }
    }
    return ToUtf8(letters);
}

}  // namespace

std::string_view TrimView(std::string_view text, std::string_view characters) {
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    // If nothing is left, the search gives npos, and npos + 1 wraps to 0, so the view is empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string Trim(std::string_view text, std::string_view characters) {
    return std::string(TrimView(text, characters));
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view text) {
    return TrimView(text).empty();
}

std::vector<std::string> Split(std::string_view text, char separator, ESplit empties) {
    return SplitAny(text, {&separator, 1}, empties);
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, ESplit empties) {
    std::vector<std::string> pieces;
    // With `<=` the loop runs once more after a final separator: "a," gives "a" and an empty
    // piece, and an empty text gives one empty piece.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start || empties == ESplit::KeepEmpty) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines = Split(text, '\n');
    // Split keeps empty pieces here, so `back()` exists even for an empty text, which ends up with
    // no lines. Just one ending is dropped: "a\n\n" gives "a" and "".
    if (lines.back().empty()) lines.pop_back();
    for (std::string& line : lines) {
        if (line.ends_with('\r')) line.pop_back();
    }
    return lines;
}

std::string Join(std::string_view separator, std::span<const std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so an empty first piece still gets its separator after
        // it.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever, so it leaves the text unchanged. Inserted text
    // is not searched again: "aaa" with "aa" to "b" gives "ba".
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string PadLeft(std::string_view text, size_t width, char fill) {
    return PaddingFor(text, width, fill).append(text);
}

std::string PadRight(std::string_view text, size_t width, char fill) {
    return std::string(text) + PaddingFor(text, width, fill);
}

std::string ToLower(std::string_view text) {
    return ChangeCase(text, false);
}

std::string ToUpper(std::string_view text) {
    return ChangeCase(text, true);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Both cases of a letter in the table take the same number of UTF-8 bytes, so valid texts of
    // different sizes cannot match.
    return a == b || (a.size() == b.size() && ToLower(a) == ToLower(b));
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string ToHex(std::span<const uint8_t> bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return text;
}

std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes(text.size() / 2);
    const char* pair = text.data();
    for (uint8_t& byte : bytes) {
        // Both digits must be consumed: "1g" stops after one and gives none.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        pair += 2;
    }
    return bytes;
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const uint8_t byte : AsBytes(text)) {
        const auto letter = static_cast<char>(byte);
        // The ASCII test comes first so that the locale cannot let bytes of longer characters
        // through: "é" becomes "%C3%A9".
        const bool plain = (byte < 0x80 && std::isalnum(byte)) || Contains("-._~", {&letter, 1});
        encoded += plain ? std::string(1, letter) : "%" + ToUpper(ToHex({&byte, 1}));
    }
    return encoded;
}

}  // namespace engine
