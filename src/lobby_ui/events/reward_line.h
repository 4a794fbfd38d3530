#pragma once

#include <functional>
#include <span>

#include "engine/scene/instantiate.h"
#include "gamedata/rewards/activity_rewards.h"
#include "lobby_ui/layer.h"

namespace ui {
class BindableDataStore;
}

namespace lobby_ui {

/// Where a player stands on one step of a reward line.
enum class ERewardLineState : int32_t { Locked, LockedNext, WaitClaim, Claimed };

/// Writes one step of a reward line into its widget: the packed reward, the state with one flag for each state, and
/// the step's target score.
void SetRewardLineItem(BindableDataStore& widget, const LootItem& reward, ERewardLineState state, int score);

/// Fills the container afresh with a widget of `prefab` for each step, in the state that `stateOf` gives its index; a
/// click on a widget calls `claim` with its index for as long as `owner` lives.
void RefillRewardLine(Object& container, const ObjectTemplate& prefab, std::span<const RewardStep> steps,
                      const std::function<ERewardLineState(int)>& stateOf, const Trackable* owner,
                      const std::function<void(int)>& claim);

/// A player's standing on an event's reward line, whose steps are claimed in order.
struct EventRewardLine {
    using EState = ERewardLineState;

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
