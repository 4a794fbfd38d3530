/*
 * Turns numbers and bytes into short texts and back, and cuts texts into pieces. Two parts keep
 * state: the index names, built on first use, and the generated texts, which `StringManager` fills
 * as keys are asked for. `TSV::Parse` takes its rows from `SplitSkippingEmpty`, whose pieces are
 * views, and copies the fields into strings.
 */
#include "framework/text/string_extensions.h"

#include "engine/frame/runtime.h"
#include "engine/text/strings.h"

namespace framework {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kBase36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The transparent comparison finds a group by string_view without building a string. Both maps
// keep their elements in place as they grow, so references handed out earlier stay valid.
struct GeneratedTexts {
    std::map<std::string, std::unordered_map<int, std::string>, std::less<>> ByGroup;
};

}  // namespace

const std::string& StringExtensions::IndexNameTable::operator[](size_t index) const {
    // Built once, at the first call; an index of 512 or more throws from `at`.
    static const auto names = [] {
        std::array<std::string, kCount> table;
        for (int i = 0; i < kCount; ++i) table[i] = std::to_string(i);
        return table;
    }();
    return names.at(index);
}

std::string StringExtensions::ToBase64(std::optional<std::string_view> text) {
    constexpr int kDigitBits = 6;
    constexpr size_t kGroupLength = 4;
    std::string encoded;
    uint32_t bits = 0;
    int pending = 0;
    const auto putDigit = [&](uint32_t value) { encoded += kBase64Digits[value % kBase64Digits.size()]; };
    for (const uint8_t byte : AsBytes(text.value_or(""))) {
        bits = bits << 8 | byte;
        for (pending += 8; pending >= kDigitBits; pending -= kDigitBits) putDigit(bits >> (pending - kDigitBits));
    }
    // Left-over bits are filled up with zeros on the right: "M" (77) gives 19, then 77 << 4, whose
    // low six bits are 16, so "TQ==".
    if (pending > 0) putDigit(bits << (kDigitBits - pending));
    while (encoded.size() % kGroupLength != 0) encoded += '=';
    return encoded;
}

const std::string& StringManager::Get(std::string_view group, int key, const Creator& creator) {
    auto& groups = Service<GeneratedTexts>().ByGroup;
    auto known = groups.find(group);
    if (known == groups.end()) known = groups.try_emplace(std::string(group)).first;
    auto& texts = known->second;
    // The creator runs only for a new key, so a different creator given later has no effect. If it
    // throws, no text is stored and the next call tries again.
    if (!texts.contains(key)) texts.emplace(key, creator(group, key));
    return texts.at(key);
}

std::string Base36::Encode(uint32_t input) {
    std::string code;
    // The lowest digit comes first and each later one goes in front: 36 gives "0", then "10".
    for (; input != 0; input /= kBase36Digits.size()) code.insert(0, 1, kBase36Digits[input % kBase36Digits.size()]);
    return code;
}

uint32_t Base36::Decode(std::string_view value) {
    // A character outside the alphabet counts as -1; past 64 bits the sum wraps, and only its low 32 bits are kept.
    uint64_t number = 0;
    for (const char character : ToUpper(value)) {
        const size_t digit = kBase36Digits.find(character);
        // UINT64_MAX acts as -1 in wrapping arithmetic: "A*" gives 10 * 36 - 1 = 359.
        number = number * kBase36Digits.size() + (digit == std::string_view::npos ? UINT64_MAX : digit);
    }
    return static_cast<uint32_t>(number);
}

std::vector<std::vector<std::string>> TSV::Parse(std::string_view input, std::string_view lineBreak) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string_view line : StringExtensions::SplitSkippingEmpty(input, lineBreak)) {
        rows.push_back(Split(line, '\t'));
    }
    return rows;
}

std::vector<std::string_view> StringExtensions::SplitSkippingEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // An empty separator would match at once and never shorten the text, so the whole text
        // becomes one piece.
        const std::string_view piece = separator.empty() ? text : text.substr(0, text.find(separator));
        if (!piece.empty()) pieces.push_back(piece);
        // The last piece has no separator behind it, hence the limit to what is left.
        text.remove_prefix(std::min(text.size(), piece.size() + separator.size()));
    }
    return pieces;
}

}  // namespace framework
