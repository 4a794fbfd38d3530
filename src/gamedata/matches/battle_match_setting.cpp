/*
 * Builds the cached figures of a chosen match from its design record. The constructor checks the
 * id and the variant, copies what it needs and ends with RepairUnsetValues, which replaces zero
 * values with defaults. The later queries go back to the design data by id and index, so they rely
 * on the checks made at construction.
 */
#include "gamedata/matches/battle_match_setting.h"

#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_info.h"

namespace gamedata {

namespace {

constexpr int kDefaultMaxSpawnDelay = 10;
constexpr uint16_t kDefaultDuration = 300;
constexpr uint16_t kEvenBotProbability = 50;

}  // namespace

BattleMatchSetting::BattleMatchSetting(EntityType matchId, uint8_t settingIndex, EMapAppearance appearance,
                                       EPrivateMode privateMode, EPlayType playType)
    : _matchId(matchId),
      _appearance(appearance),
      _settingIndex(settingIndex),
      _privateMode(privateMode),
      _custom{playType} {
    // The cast yields null both for an id that was not found and for a record of another kind, so
    // one test covers the two.
    const auto* match = dynamic_cast<const MatchInfo*>(GDInfo::Current().TryGet(matchId));
    if (!match) throw std::invalid_argument(Format("{0} is not a match", matchId));
    // The index counts from 0: with three variants, 0 to 2 pass. It has to be checked before the
    // variant is fetched below.
    if (settingIndex >= match->GetMatchSettings().size()) {
        throw std::invalid_argument(Format("Match {0} has no variant {1}", matchId, settingIndex));
    }

    _mode = match->Mode();
    _mapId = match->MapId();
    // The win score stays 0 for a match without death match settings.
    if (const auto* deathMatch = match->ExtAs<MatchInfoExtDM>()) _winScore = deathMatch->WinScore;
    const MatchSetting& variant = match->GetMatchSetting(settingIndex);
    _duration = variant.Duration;
    _players = variant.Players;
    _linesTeamR = variant.LinesTeamR;
    _linesTeamB = variant.LinesTeamB;
    _spawnDelay = variant.SpawnDelay;
    RepairUnsetValues();
}

// Treats a zero value as not set, and logs each default it puts in. It must run after all fields
// are copied, since it judges the copies and leaves the design record alone.
void BattleMatchSetting::RepairUnsetValues() {
    const auto report = [](std::string_view what, const auto& value) {
        Debug::LogError("[BattleMatchSetting] - ctor: {0} not set!!!  Setting -> {1}", what, value);
    };
    if (_linesTeamR == EShootingLine{}) {
        _linesTeamR = EShootingLine::RNear;
        report("Lines 1", "Near Lines");
    }
    if (_linesTeamB == EShootingLine{}) {
        _linesTeamB = EShootingLine::BNear;
        report("Lines 2", "Near Lines");
    }
    // A duel is one against one whatever its variant says; this is a rule of the mode, so nothing
    // is logged.
    if (_mode == EGameMode::Duel) _players = EPlayerCount::_1x1;
    if (_mode == EGameMode{}) {
        _mode = EGameMode::TeamDeathMatch;
        report("Mode", "TeamDeathMatch");
    }
    // The maximum is settled before the minimum, which is derived from it. With both unset they
    // become 10 and 5.
    if (_spawnDelay.Max() == 0) {
        _spawnDelay.SetMax(kDefaultMaxSpawnDelay);
        report("SpawnDelayMax", _spawnDelay.Max());
    }
    if (_spawnDelay.Min() == 0) {
        // Half the maximum, but at least 1: a maximum of 1 halves to 0 and would leave the minimum
        // unset.
        _spawnDelay.SetMin(static_cast<uint8_t>(std::max(1, _spawnDelay.Max() / 2)));
        report("SpawnDelayMin", _spawnDelay.Min());
    }
    if (_duration == 0) {
        _duration = kDefaultDuration;
        report("Duration", _duration);
    }
}

const MatchSetting& BattleMatchSetting::GetMatchSetting() const {
    return _matchId.RequiredInfo<MatchInfo>().GetMatchSetting(_settingIndex);
}

uint8_t BattleMatchSetting::PlayerSeatsCount() const {
    const auto seats = static_cast<float>(GetPlayerCount(_players));
    // Example: _5x5 has 10 seats, and 20 percent easy bots leave 10 - 2 = 8 for people.
    return Truncate<uint8_t>(seats - seats * GetMatchSetting().EasyBotPercent / 100);
}

std::vector<ProbableBot> BattleMatchSetting::GetBotTypes(const GDInfo& gd, uint8_t playerLevel) const {
    // Without a map the match has no say: all bot types are returned with equal probability, and
    // playerLevel is ignored.
    if (!_mapId.IsNone()) return _matchId.RequiredInfo<MatchInfo>().GetBotTypesForLevel(playerLevel);
    std::vector<ProbableBot> all;
    for (const TypeInfo* bot : gd.Bots().Types()) all.push_back({bot->Type(), kEvenBotProbability});
    return all;
}

}  // namespace gamedata
