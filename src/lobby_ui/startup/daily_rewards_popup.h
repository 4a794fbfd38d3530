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
    static Collection Days();
};

}  // namespace lobby_ui
