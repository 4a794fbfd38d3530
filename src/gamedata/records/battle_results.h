#pragma once

#include "engine/platform/guid.h"
#include "framework/containers/struct_buffers.h"
#include "framework/util/bits.h"
#include "gamedata/ids/entity_type.h"
#include "gamedata/matches/game_mode.h"
#include "gamedata/rewards/battle_score_types.h"
#include "gamedata/runtime/version_number.h"

namespace gamedata {

struct BattleReward {
    bool operator==(const BattleReward&) const = default;

    uint16_t Xp = 0;
    int8_t GloryPoints = 0;
    bool IsNoEmptySlot = false;  // not saved
    bool IsOfflineMatch = false;
};

/// What only the profile service knows of a battle's outcome.
struct BattleEndFacts {
    uint16_t WinSeries = 0;
    bool LevelUp = false;
    bool RankUp = false;
    uint8_t LootCount = 0;
    uint16_t MatchResource = 0;
};

/// The result of one player in one battle.
class BattleResults {
public:
    EntityType MatchIdType() const { return EntityType(MatchId); }

    bool PveSideGoal1Done() const { return _flags[kSideGoal1]; }
    bool PveSideGoal2Done() const { return _flags[kSideGoal2]; }
    bool PveSideGoal3Done() const { return _flags[kSideGoal3]; }
    bool PveSecondaryTargetDone() const { return _flags[kSecondaryTarget]; }
    void SetPveSideGoal1Done(bool done) { _flags.Set(kSideGoal1, done); }
    void SetPveSideGoal2Done(bool done) { _flags.Set(kSideGoal2, done); }
    void SetPveSideGoal3Done(bool done) { _flags.Set(kSideGoal3, done); }
    void SetPveSecondaryTargetDone(bool done) { _flags.Set(kSecondaryTarget, done); }

    /// Credits the quest conditions and goals that depend on what the battle did to the profile.
    void CollectScores_OnBattleEnd(uint16_t winSeries, bool levelUp, bool rankUp, uint8_t lootCount,
                                   uint16_t matchResource);
    bool CheckFilterPass_World(FilterByProp filter) const;
    /// Sets `wasRestricted` when the filter looks at one of the facts.
    static bool CheckFilterPass_BattleEnd(FilterByProp filter, int& score, const BattleEndFacts& facts,
                                          bool& wasRestricted);

    /// A result whose `PlayerId` is 0 carries only its identity.
    void Save(auto& out) const;
    void Load(auto& in);
    static BattleResults CreateAndLoad(auto& in) {
        BattleResults results;
        results.Load(in);
        return results;
    }
    bool operator==(const BattleResults&) const = default;

    uint16_t Version = 0;
    uint16_t MatchId = 0;
    EMapAppearance Appearance = EMapAppearance::Day;
    EPrivateMode PrivateMode = EPrivateMode::Public;
    Guid BattleKey;
    Guid AdvertisingId;
    Guid SessionId;
    Guid AppKey;
    Guid InstallId;
    VersionNumber AppVersion;
    std::string AppsflyerId;
    uint32_t BattleNumber = 0;
    uint16_t PlayerId = 0;
    uint32_t PlayingSessionId = 0;
    float PlayTime = 0;  // s
    BattleReward Reward;
    uint16_t BattleScore = 0;
    uint16_t BattleScorePrivate = 0;  // not saved
    uint16_t HardMoneySpend = 0;
    uint16_t SoftMoneySpend = 0;
    EWinState WinState = EWinState::None;
    uint16_t TotalMedKits = 0;
    uint16_t TotalCoverPiercing = 0;
    uint16_t TotalDrones = 0;
    uint8_t SpentMedKits = 0;
    uint8_t SpentCoverPiercing = 0;
    uint8_t SpentDrones = 0;
    uint8_t Kills = 0;
    uint8_t Streaks = 0;
    uint8_t Deaths = 0;
    uint8_t MaxKillSeries = 0;
    uint8_t Place = 0;
    uint16_t Shoots = 0;
    uint16_t Hits = 0;
    uint16_t HeadShots = 0;
    StructArray18<BattleScoreTypeId> QuestsScoreTypes;
    StructArray18<uint16_t> QuestsScores;        // what the battle added to each of those
    StructArray16<uint16_t> MatchRewardsScores;  // eight for the match's goals, then eight for its group's

private:
    enum Flag { kSideGoal1, kSideGoal2, kSideGoal3, kSecondaryTarget };

    static void Fields(auto io, auto& self);
    void Credit(BattleScoreTypeId condition, const BattleEndFacts& facts, uint16_t& counter) const;

    ByteFlags _flags;
};

}  // namespace gamedata
