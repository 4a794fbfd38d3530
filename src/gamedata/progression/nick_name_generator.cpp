/*
 * Picks names for bots and players from separate lists, and checks chosen names against forbidden
 * words. A pick is first reserved in the caller's set and may then get a number from a randomly
 * chosen suffix rule. The overload without a stream shares one among all generators.
 */
#include "gamedata/progression/nick_name_generator.h"

#include <locale>

#include "engine/calendar/date_time.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"

namespace gamedata {

namespace {

// Bounds the search, so a list whose names are all reserved still ends, with the last pick
// repeated.
constexpr int kMostPicks = 500;

template <class T>
const T& PickFrom(const std::vector<T>& choices, RandomStream& random) {
    return choices.at(random.Range(0, static_cast<int>(choices.size())));
}

std::string OnlyLetters(std::string_view text) {
    static const std::locale unicode("C.UTF-8");
    // Decoding first lets whole characters be judged instead of single bytes, so accented and
    // non-Latin letters survive.
    std::u32string letters = ToUtf32(text);
    std::erase_if(letters, [](char32_t character) { return !std::isalpha(static_cast<wchar_t>(character), unicode); });
    return ToUtf8(letters);
}

}  // namespace

std::string NickNameGenerator::Suffix::Do(const std::string& nickName, RandomStream& random) const {
    if (random.Value() >= Chance) return nickName;
    // The bounds lose their fractions, and the upper one is left out: 10 and 100 give 10 to 99.
    return nickName + std::to_string(random.Range(Truncate(Range.x), Truncate(Range.y)));
}

std::string NickNameGenerator::GenerateRandomName(bool isBotName, NameSet& reservedNames) const {
    // The class's own stream, seeded once a run from the clock, which is the injected one: a test that sets the clock
    // gets the same names.
    static RandomStream random(static_cast<uint64_t>(DateTime::UtcNow().Ticks()));
    return GenerateRandomName(random, isBotName, reservedNames);
}

std::string NickNameGenerator::GenerateRandomName(RandomStream& random, bool isBotName, NameSet& reservedNames) const {
    std::string name;
    for (int pick = 0; pick < kMostPicks; ++pick) {
        name = PickFrom(isBotName ? _nickNamesBot : _nickNames, random);
        if (reservedNames.insert(name).second) break;
    }
    // The set holds the bare name, without this number.
    return _suffix.empty() ? name : PickFrom(_suffix, random).Do(name, random);
}

bool NickNameGenerator::ValidateNick(std::string_view nickName) const {
    // "B-a 4d" becomes "bad" before the search, which also finds a word inside a longer one.
    const std::string letters = OnlyLetters(ToLower(nickName));
    return std::none_of(_forbiddenWord.begin(), _forbiddenWord.end(),
                        [&](const std::string& word) { return Contains(letters, word); });
}

}  // namespace gamedata
