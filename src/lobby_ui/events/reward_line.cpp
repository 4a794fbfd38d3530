/*
 * Turns a score and a count of claimed rewards into what a reward line shows: a state for each
 * step, the next target and the fill of the bar. EventRewardLine works these out from its three
 * fields without changing them. RefillRewardLine builds the widgets, asks its caller for the
 * states and passes clicks back by index, so a claim changes nothing here until the caller refills
 * the line.
 */
#include "lobby_ui/events/reward_line.h"

#include <numeric>

#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

void SetRewardLineItem(BindableDataStore& widget, const LootItem& reward, ERewardLineState state, int score) {
    widget.SetValue("RewardPacked", reward.Pack());
    widget.SetValue("State", state);
    widget.SetValue("IsLocked", state == ERewardLineState::Locked);
    widget.SetValue("IsLockedNext", state == ERewardLineState::LockedNext);
    widget.SetValue("IsWaitClaim", state == ERewardLineState::WaitClaim);
    widget.SetValue("IsClaimed", state == ERewardLineState::Claimed);
    widget.SetValue("Score", score);
}

void RefillRewardLine(Object& container, const ObjectTemplate& prefab, std::span<const RewardStep> steps,
                      const std::function<ERewardLineState(int)>& stateOf, const Trackable* owner,
                      const std::function<void(int)>& claim) {
    // The entries are plain indices, since both the state and the claim depend on a step's place
    // in the line.
    std::vector<int> entries(steps.size());
    std::iota(entries.begin(), entries.end(), 0);
    AnItemsPanel::RefillItems<BindableDataStore>(
        &container, prefab, entries, [&](BindableDataStore& widget, int index) {
            SetRewardLineItem(widget, steps[index].Reward, stateOf(index), steps[index].TargetScore);
            // The click holds its own copy of the claim, as the caller's function need not outlive
            // this call.
            widget.Click = {owner, [claim, index](BindableDataStore&) { claim(index); }};
        });
}

EventRewardLine::EState EventRewardLine::StateOf(int index) const {
    if (index < Claimed) return EState::Claimed;
    // With targets 10, 20, 30, 40, a score of 25 and none claimed, the states are WaitClaim,
    // LockedNext, LockedNext, Locked. The second is reached but must wait until the first is
    // claimed.
    if (index > 0 && Score < Steps[index - 1].TargetScore) return EState::Locked;
    return Score < Steps[index].TargetScore || index > Claimed ? EState::LockedNext : EState::WaitClaim;
}

int EventRewardLine::NextTarget() const {
    for (const RewardStep& step : Steps) {
        // A target that is just met no longer counts: a score of 20 on targets 10, 20, 30 gives
        // 30.
        if (step.TargetScore > Score) return step.TargetScore;
    }
    return Steps.empty() ? 0 : Steps.front().TargetScore;
}

float EventRewardLine::Progress(float hidden) const {
    for (size_t i = 0; i < Steps.size(); ++i) {
        if (Score > Steps[i].TargetScore) continue;
        // The bar is visible for `lead` before the first widget and for cell - hidden between two.
        // Four steps at 10, 20, 30, 40 with hidden 0.05 give cell 0.25 and lead 0.1; a score of 15
        // fills 0.05 + 0.1 + 0.2 * 0.5 = 0.25, midway between the first two widgets.
        const float cell = 1 / static_cast<float>(Steps.size()), lead = (cell - hidden) / 2;
        const int from = i == 0 ? 0 : Steps[i - 1].TargetScore;
        const float share = static_cast<float>(Score - from) / static_cast<float>(Steps[i].TargetScore - from);
        return i == 0 ? lead * share : hidden + lead + cell * static_cast<float>(i - 1) + (cell - hidden) * share;
    }
    return 1;
}

}  // namespace lobby_ui
