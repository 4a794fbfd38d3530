/*
 * Converts a player's id to and from eight symbols of six bits each, lowest bits first, with a
 * separator in the middle. Bits above the low 48 do not reach the text, so parsing it back does
 * not restore them.
 */
#include "gamedata/ids/public_id.h"

#include "engine/types/invalid_cast.h"

namespace gamedata {

namespace {

constexpr int kBitsPerSymbol = 6;
constexpr size_t kSymbolCount = 8;

}  // namespace

bool PublicId::CheckSymbol(char symbol) {
    static_assert(_charsTable.size() == 1 << kBitsPerSymbol);
    return _charsTable.find(symbol) != std::string_view::npos;
}

bool PublicId::IsValid(std::string_view text) {
    // The separator is not in the symbol table, so a count of eight leaves no room for a wrong
    // character.
    return text.size() == kSymbolCount + 1 && text[SepCharPosition] == SepChar &&
           std::cmp_equal(std::count_if(text.begin(), text.end(), CheckSymbol), kSymbolCount);
}

PublicId PublicId::Parse(std::string_view text) {
    if (!IsValid(text)) throw InvalidCast("Public key is wrong!!!");
    uint64_t raw = 0;
    // Reads backwards because the first symbol holds the lowest bits: BAAA_AAAA is 1.
    for (auto symbol = text.rbegin(); symbol != text.rend(); ++symbol) {
        if (*symbol != SepChar) raw = raw << kBitsPerSymbol | _charsTable.find(*symbol);
    }
    return PublicId(raw);
}

std::string PublicId::ToString() const {
    std::string text;
    for (size_t i = 0; i < kSymbolCount; ++i) text += _charsTable[(_data >> (kBitsPerSymbol * i)) % _charsTable.size()];
    return text.insert(SepCharPosition, 1, SepChar);
}

}  // namespace gamedata
