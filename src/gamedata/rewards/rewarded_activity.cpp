/*
 * Links an activity's stored rewards into the view that is read through Rewards().
 */
#include "gamedata/rewards/rewarded_activity.h"

namespace gamedata {

const std::vector<SimpleReward>& ActivityReward8::GetRewards() const {
    static const std::vector<SimpleReward> none;
    return Simple ? Simple->Goals() : none;
}

void RewardedActivityInfo::Init(GDInfo&) {
    if (std::exchange(_inited, true)) return;
    // This assignment empties Boards, so boards from elsewhere must be added after Init. The view
    // points into this object's own members, which therefore must not move or be resized
    // afterwards.
    _rewards = {.Simple = &_simpleRewards,
                .Line = _lineRewards.empty() ? nullptr : &_lineRewards.front(),
                .HaveSelfBoard = !_boardRewards.empty()};
    for (LeaderboardReward& board : _boardRewards) {
        board.Id = Type();
        board.Period = _period;
        AddLeaderboard(board);
    }
}

}  // namespace gamedata
