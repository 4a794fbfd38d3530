#pragma once

#include "framework/util/unix_time.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/rewards/leaderboard_info.h"

namespace gamedata {

/// How much of a group must be done to unlock the next.
enum class EGroupLock : uint8_t { AllMatches, AllGoals, CompleteGroup };

/// A set of days.
enum class EDaysOfWeek : uint8_t {
    Sunday = 1,
    Monday = 2,
    Tuesday = 4,
    Wednesday = 8,
    Thursday = 16,
    Friday = 32,
    Saturday = 64
};

/// A match or leaderboard of a group, and when it is open.
struct MatchListItem {
    static void Describe(TypeBuilder<MatchListItem>& type);

    /// Days of the week, when any are set, count instead of the hours. A leaderboard is never open.
    bool IsAvailable(UnixDateTimeUtc groupStartTime) const;

    EntityType MatchId;
    EDaysOfWeek DaysOfWeek{};
    uint16_t OpenedFrom = 0;  // hours since the group's start
    uint16_t OpenedTo = 0;
};

/// Matches that are offered together: the arena, the challenges, an event or a PvE episode.
class MatchGroupInfo final : public RewardedActivityInfo {
public:
    static constexpr int PveRewardsCount = 2;

    static void Describe(TypeBuilder<MatchGroupInfo>& type);
    /// Links the listed matches and leaderboards to the group and to each other.
    void Init(GDInfo& info) override;

    const std::vector<const MatchInfo*>& GetMatches() const { return _matches; }
    std::span<const MatchInfo* const> GetMatchesRo() const { return _matches; }
    int MatchesCount() const { return static_cast<int>(_matches.size()); }
    const MatchInfo& operator[](size_t index) const { return *_matches.at(index); }
    const MatchInfo& First() const { return (*this)[0]; }
    std::vector<const MatchInfo*> GetAvailableMatches(UnixDateTimeUtc groupStartTime) const;
    /// An item that the document left empty is none.
    const std::vector<std::unique_ptr<MatchListItem>>& GetMatchItems() const { return _matchList; }
    const MatchListItem* GetItem(EntityType matchId) const;
    const std::vector<const LeaderboardInfo*>& Leaderboards() const { return _leaderboards; }

    bool ComingSoon() const { return _comingSoon; }
    uint16_t MaxMatches() const { return _maxMatches; }
    EntityType GroupLock() const { return _groupLock; }
    EGroupLock LockType() const { return _lockType; }
    bool PlayWithPrice() const { return _pvePvpEnterCost != 0; }
    uint8_t PvePvpEnterCost() const { return _pvePvpEnterCost; }
    EMatchImage PveEpisodeImage() const { return _pveEpisodeImage; }
    LootItem PveRewardAllMissions() const { return _pveRewardAllMissions; }
    LootItem PveRewardAllSkulls() const { return _pveRewardAllSkulls; }

    uint8_t PveEpisodeIndex = 0;

private:
    /// Throws for an item that the document left empty: each walk over the list reads through the item.
    const MatchListItem& ItemAt(size_t index) const;

    bool _comingSoon = false;
    uint8_t _pvePvpEnterCost = 0;
    uint16_t _maxMatches = 0;
    EntityType _groupLock;
    EGroupLock _lockType = EGroupLock::AllMatches;
    EMatchImage _pveEpisodeImage{};
    LootItem _pveRewardAllMissions;
    LootItem _pveRewardAllSkulls;
    std::vector<std::unique_ptr<MatchListItem>> _matchList;

    std::vector<const MatchInfo*> _matches;
    std::vector<const LeaderboardInfo*> _leaderboards;
};

inline namespace EMatchGroupExt {
bool IsOnboarding(EMatchGroup group);
bool IsOnboarding(EntityType id);
/// Onboarding counts as PvE.
bool IsPve(EMatchGroup group);
bool IsPve(EntityType id);
ETier PveTier(EntityType id);
}  // namespace EMatchGroupExt

}  // namespace gamedata
