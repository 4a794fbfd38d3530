#include "lobby_service/matches/match_store.h"

#include "framework/log/debug.h"
#include "framework/util/bits.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "profile/player/player_profile.h"
#include "profile/stores/stored_form.h"
#include "profile/stores/time_stamps.h"

namespace lobby_service {
namespace {

using GroupData = MatchStore::MatchGroupData;

constexpr int kBoardSlotBits = 4;
constexpr int kBoardSlots = 16;
constexpr int kKeepFinishedEventDays = 5;

// Seconds.
constexpr double kNoResetDue = 999'999'999;
constexpr double kUnknownGroupRetry = 5;
constexpr double kResetSlack = 2;

const MatchGroupInfo* TryGroupInfo(EntityType id) {
    return dynamic_cast<const MatchGroupInfo*>(GameCore::Info().TryGet(id));
}

const MatchGroupInfo& GroupInfoOf(EntityType id) {
    return GroupOf(id.RequiredInfo<RewardedActivityInfo>());
}

/// A group's own data is reached through the group or one of its boards, never through one of its matches.
const MatchGroupInfo& GroupOrBoardGroup(EntityType groupId) {
    const TypeInfo* info = GameCore::Info().TryGet(groupId);
    const auto* group = dynamic_cast<const MatchGroupInfo*>(info);
    if (const auto* board = dynamic_cast<const LeaderboardInfo*>(info)) group = board->Group();
    if (!group) throw std::invalid_argument(Format("EntityType wrong {0}", groupId));
    return *group;
}

/// The record of a match, or of the group itself, within its group's data.
auto& RecordIn(auto& data, EntityType id) {
    if (id == data.GroupType) return data.GroupCounters;
    const uint8_t index = id.RequiredInfo<MatchInfo>().Index();
    if (index >= MatchStore::MATCHES_PER_GROUP)
        throw std::invalid_argument(Format("[EventStore] - GetMatch: {0} out of range", id));
    return data.MatchesCounters[index];
}

bool IsGroupBoard(EntityType id) {
    return id.Element() >= LeaderboardInfo::MinIdElement;
}

int BoardSlotOffset(EntityType id) {
    return id.Element() % kBoardSlots * kBoardSlotBits;
}

/// A pending board reward is kept as its index plus 1, so that 0 means none.
std::optional<uint8_t> RewardIndexIn(uint64_t slot) {
    if (slot == 0) return std::nullopt;
    return static_cast<uint8_t>(slot - 1);
}

bool Renews(const MatchInfo& match) {
    return !match.HaveLeaderboard() && match.Period() != EPeriod::None;
}

double SecondsToRenewal(const MatchGroupInfo& group) {
    double seconds = kNoResetDue;
    for (const MatchInfo* match : group.GetMatches()) {
        if (Renews(*match)) seconds = std::min(seconds, match->RefreshTimeLeft().TotalSeconds());
    }
    return seconds;
}

bool IsEventLongOver(EntityType group) {
    const EventInfo* event = GameCore::Info().Events().GetEventInfoFor(group);
    return event && !event->IsActive() &&
           DateTime::UtcNow() > event->EndDate.ToDateTime().AddDays(kKeepFinishedEventDays);
}

/// The rules of an amount that comes back with time.
struct Refill {
    static Refill Energy() {
        const MatchesGdInfoSection& design = GameCore::Info().Matches();
        return {design.PveEnergyCap(), design.PveEnergyRestoreMinutes(), design.PveEnergyRestoreCount()};
    }
    static Refill Tickets() {
        const MatchesGdInfoSection& design = GameCore::Info().Matches();
        return {design.PvpTicketsCap(), design.PvpTicketsRestoreMinutes(), design.PvpTicketsRestoreCount()};
    }
    // A clock set back before the last spend would give a negative refill, which takes energy away or wraps the
    // amount round to thousands.
    static double MinutesSince(DateTime time) { return std::max(0.0, (DateTime::UtcNow() - time).TotalMinutes()); }

    uint16_t Left(uint16_t stored, DateTime since) const {
        const int64_t restored = Minutes == 0 ? 0 : static_cast<int64_t>(MinutesSince(since)) / Minutes * Count;
        return static_cast<uint16_t>(std::min<int64_t>(stored + restored, Cap));
    }
    double MinutesWaited(DateTime since) const { return Minutes == 0 ? 0 : std::fmod(MinutesSince(since), Minutes); }
    /// The part of an interval that has been waited still counts.
    void Change(uint16_t& stored, UnixDateTimeUtc& since, int change) const {
        const int left = Left(stored, since);
        stored = static_cast<uint16_t>(std::clamp(left + change, 0, Cap));  // a spend beyond what is left would wrap
        since = DateTime::UtcNow().AddMinutes(left == Cap ? 0 : -MinutesWaited(since));
    }

    int Cap;
    int Minutes;
    int Count;
};

void SaveGroup(ISerializer& out, const GroupData& group, const std::string& name) {
    out.Align8();
    out.StartObject(name);
    out.SetUInt64("BoardsRewards", group.BoardsRewards);
    out.SetUInt16("GroupId", group.GroupType.RawUid());
    Saving(out).Field("GroupCounters", group.GroupCounters);
    const auto played = [&](int index) { return !group.MatchesCounters[index].IsEmpty(); };
    SaveSparse(out, "storedMatchesCount", "MatchesCounters", MatchStore::MATCHES_PER_GROUP, played, [&](uint8_t index) {
        out.SetByte("Index", index);
        group.MatchesCounters[index].Save(out);
    });
    out.EndObject();
}

/// Reads all of it even when it cannot be kept: in the binary form the next group follows directly.
std::optional<GroupData> LoadGroup(ISerializer& in, const std::string& name) {
    GroupData group;
    in.Align8();
    in.StartObject(name);
    group.BoardsRewards = in.GetUInt64("BoardsRewards");
    group.GroupType = EntityType(in.GetUInt16("GroupId"));
    Loading(in).Field("GroupCounters", group.GroupCounters);
    bool intact = true;
    int position = 0;
    LoadEntries(in, "MatchesCounters", in.GetByte("storedMatchesCount"), [&] {
        const uint8_t index = in.GetByte("Index");
        MatchData record;
        record.Load(in);
        if (index >= MatchStore::MATCHES_PER_GROUP && std::exchange(intact, false)) {
            Debug::LogError(Modules::Profile, "[MatchStore] - LoadMatchGroup: match index is too big, {0} stop loading",
                            position);
        }
        if (intact) group.MatchesCounters[index] = record;
        ++position;
    });
    in.EndObject();
    if (TryGroupInfo(group.GroupType)) return group;
    // Mends a lost place: kept as a group of no type, it would hold one of the six places in every later save.
    Debug::LogError(Modules::Profile, "[MatchStore] - LoadMatchGroup: loading unknown group, {0} stop loading",
                    group.GroupType);
    return std::nullopt;
}

}  // namespace

MatchData MatchStore::operator[](EntityType id) const {
    const auto& info = id.RequiredInfo<RewardedActivityInfo>();
    const EntityType group = GroupOf(info).Type();
    if (IsGroupDone(group)) return MatchData::AllDone(info);
    const MatchGroupData* data = FindGroup(group);
    return data ? RecordIn(*data, id) : MatchData();
}

void MatchStore::Set(EntityType id, MatchData value) {
    const MatchGroupInfo& group = GroupInfoOf(id);
    // Mends a full list: an empty record reads the same from a group that is not active, and making the group active
    // for it (a board reward cleared, say) would take one of the six places for nothing, or throw when all are taken.
    if (IsGroupDone(group.Type()) || (value.IsEmpty() && !FindGroup(group.Type()))) return;
    RecordIn(Activate(group), id) = value;
}

MatchStore::MatchGroupData& MatchStore::GetGroupDataRefMut(EntityType groupId) {
    return Activate(GroupOrBoardGroup(groupId));
}

const MatchStore::MatchGroupData& MatchStore::GetGroupDataRef(EntityType groupId) const {
    static constexpr MatchGroupData kUnplayed{};
    const MatchGroupData* data = FindGroup(GroupOrBoardGroup(groupId).Type());
    return data ? *data : kUnplayed;
}

const MatchStore::MatchGroupData* MatchStore::FindGroup(EntityType group) const {
    for (const MatchGroupData& data : _activeGroups) {
        if (data.GroupType == group) return &data;
    }
    return nullptr;
}

MatchStore::MatchGroupData& MatchStore::Activate(const MatchGroupInfo& group) {
    if (const MatchGroupData* data = FindGroup(group.Type())) return const_cast<MatchGroupData&>(*data);
    // A full list first gives up the groups of events long over, which the next save would drop anyway.
    if (_activeGroups.IsFull()) DropFinishedEvents();
    MatchGroupData data;
    data.GroupType = group.Type();
    _activeGroups.Add(data);
    // Mends a reset that never comes: a pass that saw no periodic match puts the next one 31 years away, so a group
    // that starts after it brings the check forward to its own first renewal.
    _timeToNearConditionReset =
        std::min(_timeToNearConditionReset, ToStamp(DateTime::UtcNow().AddSeconds(SecondsToRenewal(group))));
    return _activeGroups[_activeGroups.Count() - 1];
}

void MatchStore::DropFinishedEvents() const {
    for (int i = _activeGroups.Count() - 1; i >= 0; --i) {
        if (IsEventLongOver(_activeGroups[i].GroupType)) _activeGroups.RemoveAt(i);
    }
}

// Mends a lost place: asking for a group's figures leaves it inactive, as it would otherwise take one of the six places
// that a group which is played needs.
int MatchStore::GetGroupConditions(EntityType groupType) const {
    int total = 0;
    for (const MatchData& match : GetGroupDataRef(groupType).MatchesCounters) total += match.GetConditionsCount();
    return total;
}

int MatchStore::GetGroupConditionsTotal(EntityType groupType) const {
    int total = 0;
    for (const MatchData& match : GetGroupDataRef(groupType).MatchesCounters) total += match.GetConditionsTotalCount();
    return total;
}

int MatchStore::GetLineScore(const RewardedActivityInfo& activity) const {
    const RewardLineReward* line = activity.Rewards().Line;
    if (!line) return 0;
    const EntityType group = GroupOf(activity).Type();
    if (line->ScoreType() == BattleScoreTypeId::Conditions) return GetGroupConditionsTotal(group);
    if (line->ScoreType() == BattleScoreTypeId::Stars) return GetGroupConditions(group);
    return (*this)[activity.Type()].GetLineRewardScore();
}

bool MatchStore::IsGroupMatchesPartialDone(const MatchGroupInfo& group) const {
    const auto begun = [&](const MatchInfo* match) { return (*this)[match->Type()].IsPartialgDone(*match); };
    return IsGroupDone(group.Type()) ||
           (FindGroup(group.Type()) && std::all_of(group.GetMatches().begin(), group.GetMatches().end(), begun));
}

bool MatchStore::IsGroupMatchesFullDone(const MatchGroupInfo& group) const {
    const auto done = [&](const MatchInfo* match) { return (*this)[match->Type()].IsAllDone(*match); };
    return IsGroupDone(group.Type()) ||
           (FindGroup(group.Type()) && std::all_of(group.GetMatches().begin(), group.GetMatches().end(), done));
}

bool MatchStore::IsGroupLocked(const MatchGroupInfo& group) const {
    return !MatchGroupInfoExt::IsUnlocked(group, *this);
}

void MatchStore::MakeGroupDone(EntityType group) {
    if (!IsGroupDone(group)) _doneGroups.Add(group.RawUid());  // once: a repeat would take a place of the 32
    if (const MatchGroupData* data = FindGroup(group))
        _activeGroups.RemoveAt(static_cast<int>(data - _activeGroups.InUse().data()));
}

std::optional<uint8_t> MatchStore::GetLeaderboardReward(EntityType id) const {
    if (!IsGroupBoard(id)) return RewardIndexIn((*this)[id].GetCounter(0));
    const MatchGroupData* group = FindGroup(GroupInfoOf(id).Type());
    return RewardIndexIn(group ? BitPacker::ReadBits(group->BoardsRewards, BoardSlotOffset(id), kBoardSlotBits) : 0);
}

void MatchStore::SetBoardSlot(EntityType id, int value) {
    if (IsGroupBoard(id))
        return BitPacker::WriteBits(GetGroupDataRefMut(id).BoardsRewards, BoardSlotOffset(id), kBoardSlotBits, value);
    MatchData data = (*this)[id];
    data.SetCounter(0, static_cast<uint8_t>(value));
    Set(id, data);
}

void MatchStore::ClearLeaderboardRewards() {
    for (MatchGroupData& group : _activeGroups) group.BoardsRewards = 0;
}

bool MatchStore::ResetReadyMatches() {
    const DateTime now = DateTime::UtcNow();
    if (now < GetNearestTimer()) return false;
    const DateTime lastReset = FromStamp(_lastResetTime).AddSeconds(-kResetSlack);
    double secondsLeft = kNoResetDue;
    for (const MatchGroupData& data : _activeGroups) {
        const MatchGroupInfo* group = TryGroupInfo(data.GroupType);
        if (!group) {
            secondsLeft = kUnknownGroupRetry;
            continue;
        }
        secondsLeft = std::min(secondsLeft, SecondsToRenewal(*group));
        for (const MatchInfo* match : group->GetMatches()) {
            if (!Renews(*match) || EPeriodExt::GetNextRenewTime(match->Period(), match->Type(), lastReset) >= now)
                continue;
            Set(match->Type(), {});
            _lastResetTime = ToStamp(now);
        }
    }
    _timeToNearConditionReset = ToStamp(now.AddSeconds(secondsLeft));
    return true;
}

DateTime MatchStore::GetNearestTimer() const {
    return FromStamp(_timeToNearConditionReset);
}

uint16_t MatchStore::PveEnergy_GetLeft() const {
    return Refill::Energy().Left(PveEnergy, PveEnergy_LastSpendTime);
}

void MatchStore::PveEnergy_Spend(uint16_t spendCount) {
    Refill::Energy().Change(PveEnergy, PveEnergy_LastSpendTime, -spendCount);
}

// Mends energy given twice: with the last spend time left as it was, what had come back before the gift would be
// counted again at the next read, so the time moves on as for a spend.
void MatchStore::PveEnergy_Add(uint16_t amount) {
    Refill::Energy().Change(PveEnergy, PveEnergy_LastSpendTime, amount);
}

float MatchStore::PveEnergy_GetNextTime() const {
    const Refill refill = Refill::Energy();
    if (PveEnergy_GetLeft() >= refill.Cap || refill.Minutes == 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(
        TimeSpan::FromMinutes(refill.Minutes - refill.MinutesWaited(PveEnergy_LastSpendTime)).TotalSeconds());
}

uint16_t MatchStore::PvpTickets_GetLeft() const {
    return Refill::Tickets().Left(PvpTickets, PvpTickets_LastSpendTime);
}

void MatchStore::PvpTickets_Spend(uint16_t spendCount) {
    Refill::Tickets().Change(PvpTickets, PvpTickets_LastSpendTime, -spendCount);
}

// Moves the last spend time on, as for energy.
void MatchStore::PvpTickets_Add(uint16_t amount) {
    Refill::Tickets().Change(PvpTickets, PvpTickets_LastSpendTime, amount);
}

void MatchStore::Amounts(auto io, auto& self) {
    io.Align2();
    VersionField(io, "Version", self.Version);
    io.Field("PveEnergy", self.PveEnergy);
    io.Field("PvpTickets", self.PvpTickets);
    io.Align4();
    io.Field("PveEnergy_LastSpendTime", self.PveEnergy_LastSpendTime.UnixSeconds);
    io.Field("PvpTickets_LastSpendTime", self.PvpTickets_LastSpendTime.UnixSeconds);
    io.Field("LastResetTime", self._lastResetTime);
    io.Field("TimeToNearConditionReset", self._timeToNearConditionReset);
}

void MatchStore::Save(ISerializer& out) const {
    Amounts(Saving(out), *this);
    out.StartObject("DoneGroups");
    out.SetUInt16("DoneGroupsCount", static_cast<uint16_t>(_doneGroups.Count()));
    for (int i = 0; i < _doneGroups.Count(); ++i) out.SetUInt16(std::to_string(i), _doneGroups[i]);
    out.EndObject();

    DropFinishedEvents();
    out.SetUInt16("ActiveGroupsCount", static_cast<uint16_t>(_activeGroups.Count()));
    int position = 0;
    for (const MatchGroupData& group : _activeGroups) {
        std::string name = group.GroupType.ToString();
        std::replace(name.begin(), name.end(), ':', '-');
        out.SetString(std::to_string(position++), name);
        SaveGroup(out, group, name);
    }
}

void MatchStore::Load(ISerializer& in) {
    *this = {};
    Amounts(Loading(in), *this);
    in.StartObject("DoneGroups");
    for (int i = 0, count = in.GetUInt16("DoneGroupsCount"); i < count; ++i) {
        const uint16_t group = in.GetUInt16(std::to_string(i));
        if (!_doneGroups.IsFull()) _doneGroups.Add(group);
    }
    in.EndObject();
    for (int i = 0, count = in.GetUInt16("ActiveGroupsCount"); i < count; ++i) {
        // A group without a name is read as any other: where names are keys, it finds nothing and is skipped as an
        // unknown group, and the groups after it still load.
        const auto group = LoadGroup(in, in.GetText(std::to_string(i)));
        if (group && !_activeGroups.IsFull()) _activeGroups.Add(*group);
    }
}

MatchStore MatchStore::CreateAndLoad(ISerializer& in) {
    MatchStore store;
    store.Load(in);
    return store;
}

bool MatchGroupInfoExt::IsUnlocked(const MatchGroupInfo& group, const MatchStore& matches) {
    const EntityType lock = group.GroupLock();
    if (lock.IsNone()) return true;
    switch (group.LockType()) {
        case EGroupLock::AllMatches: return matches.IsGroupMatchesPartialDone(GroupInfoOf(lock));
        case EGroupLock::AllGoals: return matches.IsGroupMatchesFullDone(GroupInfoOf(lock));
        case EGroupLock::CompleteGroup: return matches.IsGroupDone(lock);
    }
    return false;
}

bool MatchGroupInfoExt::IsUnlocked(const MatchGroupInfo& group, const PlayerProfile& profile) {
    return IsUnlocked(group, profile.Matches());
}

}  // namespace lobby_service
