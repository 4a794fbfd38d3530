/*
 * Answers questions about game modes from one table and turns line-up codes into numbers of
 * players and teams. Mode queries go through KnownMode, which throws for a number that has no row,
 * or through FindMode, which returns null and leads to false or an empty key. Line-ups are worked
 * out by arithmetic on the EPlayerCount codes, so the values and order of those enumerators are
 * part of the logic.
 */
#include "gamedata/matches/game_mode.h"

#include "framework/log/debug.h"

namespace gamedata {

namespace {

// Each trait is one bit, so a row can join several: kTeamLess | kScoreBased is 1 | 2 = 3. A new
// trait needs a bit of its own.
enum ModeTrait : uint8_t { kTeamLess = 1, kScoreBased = 2, kLivesBased = 4, kPve = 8, kRebalanced = 16 };

struct ModeRow {
    EGameMode Mode;
    // An int, because joining two ModeTrait values with | gives an int, which does not convert
    // back to the enum by itself.
    int Traits;
    int Index;
    // First and last EPlayerCount code as plain numbers, handed on by GetPlayersEnumRange. {0, 20}
    // takes in the codes from _2 to _10.
    std::pair<int, int> PlayerCodes;
    // Last part of the name key. Rows may share one: RoyalSandbox goes by the DeathMatch card.
    std::string_view Card;
    std::string_view Description;  // empty: that of the PvE card
};

// Lies above the indices 1 to 7 of the other modes. Several rows carry it, so an index does not
// identify a mode.
constexpr int kUnlisted = 100;

// clang-format off
constexpr ModeRow kModes[] = {
    {EGameMode::DeathMatch, kTeamLess, 1, {0, 20}, "DeathMatch", "DeathMatch"},
    {EGameMode::TeamDeathMatch, kRebalanced, 3, {40, 60}, "TeamDeathMatch", "TeamDeathMatch"},
    {EGameMode::Duel, kRebalanced, 5, {40, 41}, "Duel", "Duel"},
    {EGameMode::ScoredDeathMatch, kTeamLess | kScoreBased, 7, {0, 20}, "ScoredDeathMatch", "ScoreDeathMatch"},
    {EGameMode::ScoredTeamDeathMatch, kScoreBased | kRebalanced, 6, {40, 60}, "ScoredTeamDeathMatch",
     "ScoreTeamDeathMatch"},
    {EGameMode::DeathMatchLastStand, kTeamLess | kLivesBased, 2, {0, 20}, "DeathMatchLastStand", "LastStand"},
    {EGameMode::TeamDeathMatchLastStand, kLivesBased | kRebalanced, 4, {40, 60}, "TeamDeathMatchLastStand",
     "TeamLastStand"},
    {EGameMode::PveMobWaves, kPve, kUnlisted, {50, 60}, "PveMobWaves", ""},
    {EGameMode::PveShootTargets, kTeamLess | kScoreBased | kPve, kUnlisted, {0, 20}, "PveMobWaves", ""},
    {EGameMode::PveSimple, kTeamLess | kScoreBased | kPve, kUnlisted, {0, 20}, "PveSimple", ""},
    {EGameMode::RoyalSandbox, kTeamLess, kUnlisted, {0, 20}, "DeathMatch", "DeathMatch"},
};
// clang-format on

const ModeRow* FindMode(EGameMode mode) {
    const auto* row = std::find_if(std::begin(kModes), std::end(kModes), [&](auto& each) { return each.Mode == mode; });
    return row == std::end(kModes) ? nullptr : row;
}

const ModeRow& KnownMode(EGameMode mode) {
    if (const ModeRow* row = FindMode(mode)) return *row;
    throw std::out_of_range(Format("this: {0}", mode));
}

// A number that is no mode has no traits, so IsPve and the other callers answer false for it,
// where IsTeamLess throws.
bool HasTrait(EGameMode mode, ModeTrait trait) {
    const ModeRow* row = FindMode(mode);
    return row && (row->Traits & trait) != 0;
}

struct LineUp {
    uint8_t Players;
    uint8_t Teams;
};

// The asker goes only into the log line, to tell which of the two public functions met a bad code.
LineUp LineUpOf(EPlayerCount players, std::string_view asker) {
    using enum EPlayerCount;
    // Size of the larger side for the codes _1x2 to _1x15, in enumerator order. The sizes have
    // gaps, so they cannot be computed from the code, and a new enumerator needs its entry at the
    // same place.
    constexpr uint8_t kAgainstOne[] = {2, 3, 4, 5, 8, 10, 12, 15};
    const auto from = [&](EPlayerCount first) { return static_cast<int>(players) - static_cast<int>(first); };
    // The code of _2 is 0, so it cannot pass for a number of players as the codes on the next line
    // do.
    if (players == _2) return {2, 1};
    // Here the code is the number of players: _7 is 7. Code 2 is no enumerator and falls through
    // to the log line.
    if (players == _1 || (players >= _3 && players <= _10)) return {static_cast<uint8_t>(players), 1};
    // Example: _3x3 is 23, two past _1x1, so (2 + 1) * 2 = 6 players in two teams.
    if (players >= _1x1 && players <= _8x8) return {static_cast<uint8_t>((from(_1x1) + 1) * 2), 2};
    // Example: _1x8 is 56, four past _1x2; entry 4 is 8, and the lone player makes it 9.
    if (players >= _1x2 && players <= _1x15) return {static_cast<uint8_t>(kAgainstOne[from(_1x2)] + 1), 2};
    Debug::Log("[EPlayerCountExtensions] - {0}: {1} is incorrect using 2", asker, players);
    return {2, 2};
}

}  // namespace

bool EGameModeExtensions::IsTeamLess(EGameMode mode) {
    return (KnownMode(mode).Traits & kTeamLess) != 0;
}

int EGameModeExtensions::GetTeamsCount(EGameMode mode) {
    return IsTeamLess(mode) ? 1 : 2;
}

int EGameModeExtensions::GetIndex(EGameMode mode) {
    return KnownMode(mode).Index;
}

RangeInt EGameModeExtensions::GetPlayersEnumRange(EGameMode mode) {
    const auto [first, last] = KnownMode(mode).PlayerCodes;
    return {first, last};
}

bool EGameModeExtensions::IsScoreBased(EGameMode mode) {
    return HasTrait(mode, kScoreBased);
}

bool EGameModeExtensions::IsLivesBased(EGameMode mode) {
    return HasTrait(mode, kLivesBased);
}

bool EGameModeExtensions::IsPve(EGameMode mode) {
    return HasTrait(mode, kPve);
}

bool EGameModeExtensions::NeedRebalance(EGameMode mode) {
    return HasTrait(mode, kRebalanced);
}

ScoresSortingOrder EGameModeExtensions::GetScoresSorting(EGameMode mode) {
    // Only lives-based modes rank by deaths first; a number that is no mode gets the score order,
    // since its trait test is false.
    return IsLivesBased(mode) ? ScoresSortingOrder::Deaths_Scores_Time : ScoresSortingOrder::Score_Deaths_Time;
}

std::string EGameModeExtensions::GetNameLocalizationKey(EGameMode mode) {
    const ModeRow* row = FindMode(mode);
    return row ? Format("Lobby/MatchCards/{0}", row->Card) : std::string();
}

std::string EGameModeExtensions::GetDescriptionLocalizationKey(EGameMode mode) {
    const ModeRow* row = FindMode(mode);
    if (!row) return {};
    // Rows without a description borrow the name key of the wave mode,
    // "Lobby/MatchCards/PveMobWaves".
    if (row->Description.empty()) return GetNameLocalizationKey(EGameMode::PveMobWaves);
    return Format("Common/Dict/GlobalMap/MatchDescription/{0}", row->Description);
}

std::string EIntencityExt::GetNameLocalizationKey(EIntensity intensity) {
    // With no default case, compilers can warn when an enumerator is added but not handled. A
    // value cast from some other number ends at the empty key below.
    switch (intensity) {
        case EIntensity::Skirmish: return "Common/Dict/Skirmish";
        case EIntensity::Skilled: return "Common/Dict/Skilled";
        case EIntensity::KillerShot: return "Common/Dict/KillerShot";
    }
    return {};
}

std::string EIntencityExt::GetDescriptionLocalizationKey(EIntensity intensity) {
    switch (intensity) {
        case EIntensity::Skirmish: return "Common/Dict/SkirmishDescription";
        case EIntensity::Skilled: return "Common/Dict/SkilledDesciption";
        case EIntensity::KillerShot: return "Common/Dict/KillerShotDescription";
    }
    return {};
}

uint8_t EPlayerCountExtensions::GetPlayerCount(EPlayerCount players) {
    return LineUpOf(players, "GetPlayerCount").Players;
}

uint8_t EPlayerCountExtensions::GetTeamCount(EPlayerCount players) {
    return LineUpOf(players, "GetTeamCount").Teams;
}

}  // namespace gamedata
