#pragma once

#include "gamedata/design/type_info.h"
#include "gamedata/rewards/activity_rewards.h"

namespace gamedata {

/// The rewards of an initialised activity.
struct ActivityReward8 {
    /// The simple goals; none when the activity has no `Simple`.
    const std::vector<SimpleReward>& GetRewards() const;
    void AddLeaderboard(const LeaderboardReward& board) { Boards.push_back(&board); }

    const SimpleRewards* Simple = nullptr;
    std::vector<const LeaderboardReward*> Boards;  // its own first, then those of its group that it counts for
    const RewardLineReward* Line = nullptr;
    bool HaveSelfBoard = false;
};

/// Base of matches, match groups and leaderboards: something with rewards that renew after a period.
class RewardedActivityInfo : public TypeInfo {
public:
    static constexpr int MAX_REWARDS = 8;

    static void Describe(TypeBuilder<RewardedActivityInfo>& type);
    /// Later calls change nothing.
    void Init(GDInfo& info) override;

    bool Inited() const { return _inited; }
    EPeriod Period() const { return _period; }
    const ActivityReward8& Rewards() const { return _rewards; }
    const std::vector<const LeaderboardReward*>& GetAllAffectedBoards() const { return _rewards.Boards; }
    void AddLeaderboard(const LeaderboardReward& board) { _rewards.AddLeaderboard(board); }

private:
    EPeriod _period = EPeriod::None;
    SimpleRewards _simpleRewards;
    std::vector<LeaderboardReward> _boardRewards;
    std::vector<RewardLineReward> _lineRewards;              // only the first counts
    std::unique_ptr<LeaderboardReward> _leaderboardRewards;  // of older documents; not read

    ActivityReward8 _rewards;
    bool _inited = false;
};

}  // namespace gamedata
