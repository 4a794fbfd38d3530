#pragma once

#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"

namespace lobby_ui {

/// The week of daily rewards, and the claim of today's.
class DailyRewardsPopup final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<DailyRewardsPopup>& type);

    void Open();
    void Close();
    /// Closes whatever the service answers.
    Task<> GetReward();

    bool WasClosed = false;

private:
    /// Until it is closed it is shown over the hub only, and waits behind any window in front.
    Task<> StayBehindWindows();
    /// Day `index` counts from 0 for the first.
    static bool IsUnlocked(int index);
    static bool IsObtained(int index);
    static bool IsCurrent(int index);
    float LineProgress() const;

    std::vector<float> _pogressLineSteps;  // the line's fill on each day
};

}  // namespace lobby_ui
