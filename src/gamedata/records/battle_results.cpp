/*
 * Adds what is known only at the end of a battle, such as the win series and the loot count, to
 * the counters in one player's result, and saves and loads that result. CollectScores_OnBattleEnd
 * hands quest conditions and match goals to Credit, which looks up the score type, runs its
 * filters and raises the counter. World filters only pass or fail, while battle-end filters can
 * also gather score. Counters are added to, so a second call on the same result would count twice.
 */
#include "gamedata/records/battle_results.h"

#include "framework/log/debug.h"
#include "framework/serialization/instantiate.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/records/record_fields.h"

namespace gamedata {

namespace {

/// Goals with lower ids are decided by the battle or the match store, not by filters.
constexpr uint8_t kFirstFilteredGoal = 10;

const MatchInfo* FindMatch(EntityType id) {
    return dynamic_cast<const MatchInfo*>(GDInfo::Current().TryGet(id));
}

}  // namespace

void BattleResults::CollectScores_OnBattleEnd(uint16_t winSeries, bool levelUp, bool rankUp, uint8_t lootCount,
                                              uint16_t matchResource) {
    const BattleEndFacts facts{winSeries, levelUp, rankUp, lootCount, matchResource};
    // QuestsScoreTypes and QuestsScores run in parallel: the condition in slot 3 is counted in
    // slot 3.
    for (int slot = 0; slot < QuestsScoreTypes.Length(); ++slot) {
        if (QuestsScoreTypes[slot] != BattleScoreTypeId::None)
            Credit(QuestsScoreTypes[slot], facts, QuestsScores[slot]);
    }

    // Quest counts are already in at this point, so a result without a match, or with an unknown
    // one, goes without its match goals alone.
    if (MatchIdType().IsNone()) return;
    const MatchInfo* match = FindMatch(MatchIdType());
    if (!match) return Debug::LogError("[PlayerData] - CollectQuest: event with id {0} not found", MatchId);

    constexpr int kSlots = RewardedActivityInfo::MAX_REWARDS;
    const auto creditGoals = [&](const RewardedActivityInfo& activity, int firstSlot) {
        const std::vector<SimpleReward>& goals = activity.Rewards().GetRewards();
        // Eight goals each at most: a ninth would count into the group's slots, or past the end of the record.
        for (int goal = 0; goal < std::min<int64_t>(std::ssize(goals), kSlots); ++goal) {
            const BattleScoreTypeId condition = goals[goal].ScoreType;
            // A skipped goal leaves its slot untouched and does not move the others up: the
            // match's goal 2 counts in slot 2, the group's goal 2 in slot 10.
            if (condition.Id >= kFirstFilteredGoal) Credit(condition, facts, MatchRewardsScores[firstSlot + goal]);
        }
    };
    creditGoals(*match, 0);
    if (match->Group()) creditGoals(*match->Group(), kSlots);
}

void BattleResults::Credit(BattleScoreTypeId condition, const BattleEndFacts& facts, uint16_t& counter) const {
    const BattleScoreTypeInfo* info = GDInfo::Current().BattleScoreTypes().TryGet(condition.Id);
    // An id that the design data lacks is logged and passed over: failing would lose the result's other counts.
    if (!info) return Debug::LogError("[PlayerData] - CollectQuest: score type {0} not found", condition.Id);
    if (info->ScoreType.Event != EBattleScoreEvent::BattleEnd) return;

    int score = 0;
    bool wasRestricted = false;
    const auto passes = [&](FilterByProp filter) {
        if (filter.IsWorldProp()) return CheckFilterPass_World(filter);
        // A filter of neither kind passes without setting wasRestricted.
        return !filter.IsBattleEndProp() || CheckFilterPass_BattleEnd(filter, score, facts, wasRestricted);
    };
    // What was gathered before a failing filter still counts.
    const std::vector<FilterByProp>& filters = info->ScoreType.Filters;
    // Some battle-end filters only say yes or no and leave the score at 0; passing them is worth
    // 1. A condition whose sole filter is LevelUp adds 1 after a level-up and 0 otherwise. One
    // without a battle-end filter adds 0, because wasRestricted stays false.
    if (std::all_of(filters.begin(), filters.end(), passes) && wasRestricted) score = std::max(score, 1);
    counter += score;
}

bool BattleResults::CheckFilterPass_World(FilterByProp filter) const {
    const auto prop = static_cast<EWorldProps>(filter.Prop);
    if (prop == EWorldProps::MapAppearence) return static_cast<int>(Appearance) == filter.Value;
    if (prop == EWorldProps::GameTime) return filter.Passes(TruncateWrapping<uint16_t>(PlayTime));
    // Other properties pass before the lookup, so a missing match record cannot fail them.
    if (prop != EWorldProps::Map && prop != EWorldProps::GameMode) return true;

    const MatchInfo* match = FindMatch(MatchIdType());
    if (!match) return false;  // a result whose match has no record meets no map or mode filter
    return (prop == EWorldProps::Map ? match->MapId().RawUid() : static_cast<int>(match->Mode())) == filter.Value;
}

// The yes-or-no cases leave score alone, while the numeric ones hand it to Passes along with the
// value. The restricted helper notes that a battle-end filter was met, whether it passed or not;
// the default case leaves that note unset.
bool BattleResults::CheckFilterPass_BattleEnd(FilterByProp filter, int& score, const BattleEndFacts& facts,
                                              bool& wasRestricted) {
    const auto restricted = [&](bool passes) {
        wasRestricted = true;
        return passes;
    };
    switch (static_cast<EBattleEndProps>(filter.Prop)) {
        case EBattleEndProps::LevelUp: return restricted(facts.LevelUp);
        case EBattleEndProps::RankUp: return restricted(facts.RankUp);
        case EBattleEndProps::RewardCount: return restricted(filter.Passes(facts.LootCount, score));
        case EBattleEndProps::WinSeries: return restricted(filter.Passes(facts.WinSeries, score));
        case EBattleEndProps::MatchResource: return restricted(filter.Passes(facts.MatchResource, score));
        default: return true;
    }
}

// Both directions run this list, so its order, widths and alignment calls make up the saved
// layout. For a serializer that goes by position, a field inserted in the middle shifts all that
// follows in records written earlier.
void BattleResults::Fields(auto io, auto& self) {
    io.Field("Id", self.PlayerId);
    io.Field("PlayingSessionId", self.PlayingSessionId);
    io.Field("BattleKey", self.BattleKey);
    // Id 0 marks an empty result, which ends after three fields. On loading, the id has just been
    // read above, so the test stops at the same field as on saving; it must stay behind the id.
    if (self.PlayerId == 0) return;

    io.Field("AdvertisingId", self.AdvertisingId);
    io.Field("SessionId", self.SessionId);
    io.Field("AppKey", self.AppKey);
    io.Field("InstallId", self.InstallId);
    io.Field("BattleNumber", self.BattleNumber);
    io.Field("PlayTime", self.PlayTime);
    io.Field("AppVersion1", self.AppVersion.Major, As<int16_t>);
    io.Field("AppVersion2", self.AppVersion.Minor, As<int16_t>);
    io.Field("AppVersion3", self.AppVersion.Build, As<int16_t>);
    io.Field("AppsflyerId", self.AppsflyerId);
    io.Align2();
    io.Field("BattleScore", self.BattleScore);
    io.Field("HardMoneySpend", self.HardMoneySpend);
    io.Field("SoftMoneySpend", self.SoftMoneySpend);
    io.Field("MedKits", self.TotalMedKits);
    io.Field("AmmoKits", self.TotalCoverPiercing);
    io.Field("Drones", self.TotalDrones);
    io.Field("SpentMedKits", self.SpentMedKits);
    io.Field("SpentAmmoKits", self.SpentCoverPiercing);
    io.Field("SpentDrones", self.SpentDrones);
    io.Field("WinState", self.WinState);
    io.Field("Place", self.Place);
    io.Field("Appearance", self.Appearance);
    io.Field("PrivateMode", self.PrivateMode);
    io.Field("Flags", self._flags.Value);
    io.Field("Kills", self.Kills);
    io.Field("Streaks", self.Streaks);
    io.Field("Deaths", self.Deaths);
    io.Field("MaxKillSeries", self.MaxKillSeries);
    io.Align2();
    io.Field("Shoots", self.Shoots);
    io.Field("Hits", self.Hits);
    io.Field("HeadShots", self.HeadShots);
    NumberedFields(io, "condition", self.QuestsScores, As<uint16_t>);
    io.Field("MatchId", self.MatchId);
    NumberedFields(io, "eventCounter", self.MatchRewardsScores, As<uint16_t>);
    io.Field("Xp", self.Reward.Xp);
    NumberedFields(io, "interestedCondition", self.QuestsScoreTypes, As<uint8_t>);
    io.Field("GloryPoints", self.Reward.GloryPoints);
    io.Field("IsOfflineMatch", self.Reward.IsOfflineMatch);
}

void BattleResults::Save(auto& out) const {
    out.Align4();
    // Writes 0 whatever Version holds; Load keeps the number it reads without choosing a layout by
    // it.
    out.SetUInt16("Version", 0);
    Fields(Saving(out), *this);
}

void BattleResults::Load(auto& in) {
    in.Align4();
    Version = in.GetUInt16("Version");
    Fields(Loading(in), *this);
}

INSTANTIATE_SAVE_LOAD(BattleResults);

}  // namespace gamedata
