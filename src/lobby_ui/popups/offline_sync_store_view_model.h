#pragma once

#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// The card that says how much can still be earned offline, and when that allowance is renewed.
class OfflineSyncStoreViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<OfflineSyncStoreViewModel>& type);

    static std::string TimerText();
    /// Just short of the next level; -1 at the last.
    static int OfflineXpPool();
};

}  // namespace lobby_ui
