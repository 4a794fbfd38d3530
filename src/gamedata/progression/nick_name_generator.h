#pragma once

#include <unordered_set>

#include "engine/math/math.h"
#include "engine/random.h"
#include "gamedata/layer.h"

namespace gamedata {

/// Names bots and generated players, and judges the names that people choose.
class NickNameGenerator {
public:
    /// A chance of a number after the name.
    struct Suffix {
        static void Describe(TypeBuilder<Suffix>& type);
        std::string Do(const std::string& nickName, RandomStream& random) const;

        float Chance = 0;
        Vec2 Range;  // from x up to, but without, y
    };

    using NameSet = std::unordered_set<std::string>;

    static void Describe(TypeBuilder<NickNameGenerator>& type);

    /// Avoids the names in `reservedNames` while it can, and adds its pick to them.
    std::string GenerateRandomName(bool isBotName, NameSet& reservedNames) const;
    std::string GenerateRandomName(RandomStream& random, bool isBotName, NameSet& reservedNames) const;
    /// False when the name's letters spell a forbidden word, whatever stands between them.
    bool ValidateNick(std::string_view nickName) const;

private:
    std::vector<std::string> _nickNames;
    std::vector<std::string> _nickNamesBot;
    std::vector<std::string> _forbiddenWord;  // in lower case
    std::vector<Suffix> _suffix;
};

}  // namespace gamedata
