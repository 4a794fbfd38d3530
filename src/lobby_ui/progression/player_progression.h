#pragma once

#include <map>

#include "lobby_ui/layer.h"
#include "lobby_ui/unlocks/unlock_item_view_model.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// What each step of a ladder opens, by step (a level or a rank) in ascending order; each list in design order.
/// Nothing is opened at step 0, so it is never listed.
using UnlockTable = std::map<uint8_t, std::vector<UnlockedItem>>;

/// The player's two ladders with the hero beside them. Its tables are read by every screen that shows a ladder.
class PlayerProgressionWindow final : public UIWindow {
public:
    static void Describe(TypeBuilder<PlayerProgressionWindow>& type);

    /// The rifles that a level sells, each level of armour that it opens, and the first arena match of each map and
    /// mode.
    static UnlockTable CollectUnlockedItemsPerLevels();
    /// The rifles that a rank opens.
    static UnlockTable CollectUnlockedItemsPerRanks();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
};

}  // namespace lobby_ui
