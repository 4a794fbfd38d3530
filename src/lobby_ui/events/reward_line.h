#pragma once

#include <span>

#include "gamedata/rewards/activity_rewards.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// A player's standing on an event's reward line, whose steps are claimed in order.
struct EventRewardLine {
    enum class EState : int32_t { Locked, LockedNext, WaitClaim, Claimed };

    EState StateOf(int index) const;
    /// The first target above the score; once every one is reached, the first again.
    int NextTarget() const;
    /// The fill of a bar that runs behind evenly spaced steps, each of which hides the share `hidden` of it.
    float Progress(float hidden) const;

    std::span<const RewardStep> Steps;
    int Score = 0;
    int Claimed = 0;
};

}  // namespace lobby_ui
