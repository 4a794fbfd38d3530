#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "lobby_ui/layer.h"
#include "lobby_ui/unlocks/unlock_item_view_model.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"

namespace lobby_ui {

/// One level of the ladder: whether the player has reached it, and the cards of what it opens.
class GlobalMapWindow_LevelTab final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<GlobalMapWindow_LevelTab>& type);

    void Setup(uint8_t level, std::vector<UnlockedItem> unlockedItems);

    int Level() const { return _level; }
    bool IsLocked() const;
    /// Level 1 and every level that begins a tier.
    bool IsTier() const;
    /// None but at a tier's level.
    Sprite TierIcon() const;
    Collection UnlockedItems();

private:
    uint8_t _level = 0;
    std::vector<UnlockedItem> _unlockedItems;
};

/// One rank of the ladder, as the level tab shows a level.
class GlobalMapWindow_RankTab final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<GlobalMapWindow_RankTab>& type);

    void Setup(uint8_t rank, std::vector<UnlockedItem> unlockedItems);

    int Rank() const { return _rank; }
    bool IsLocked() const;
    Sprite RankIcon() const;
    Collection UnlockedItems();

private:
    uint8_t _rank = 0;
    std::vector<UnlockedItem> _unlockedItems;
};

/// The unlock cards of a tab.
Collection UnlockCards(const std::vector<UnlockedItem>& items);

}  // namespace lobby_ui
