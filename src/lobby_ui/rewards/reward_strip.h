#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "lobby_ui/layer.h"
#include "profile/loot/loot_reward.h"
#include "ui/binding/bindable_behaviour.h"

namespace engine {
class ScrollRect;
}
namespace gamedata {
class MatchInfo;
}

namespace lobby_ui {

class RewardViewModel;

/// A row of reward cards that slides in from the right (ui/rewards/strip).
class RewardStrip final : public Component {
public:
    static void Describe(TypeBuilder<RewardStrip>& type);

    /// Gains show their amounts with a plus.
    void Show(const std::vector<LootItem>& items);
    /// Each card is set up by `setup`.
    void ShowWith(const std::vector<LootItem>& items, const std::function<void(RewardViewModel&, LootItem)>& setup);

private:
    Handle<ScrollRect> _scroll;
    ObjectTemplate _rewardPrefab;
};

/// Fills the scroll view's content with a card of the template for each item, sliding it in from the right.
void SlideInRewards(ScrollRect& scroll, const ObjectTemplate& prefab, const std::vector<LootItem>& items,
                    const std::function<void(RewardViewModel&, LootItem)>& setup);

/// Lists what came out of a box, over the window that it stands in.
class RewardsPopup final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<RewardsPopup>& type);

    void Open(const LootReward& loot);
    void Close() { Owner().SetActive(false); }
    bool IsOpened() const { return Owner().ActiveSelf(); }

private:
    Handle<ScrollRect> _scroll;
    ObjectTemplate _rewardPrefab;  // a RewardViewModel
    LootReward _lootResult;
};

/// None when the first slot is empty.
/// One card for each kind of resource, however many of the loot's lines paid it.
/// What came out of a box stands in the order of the box's tables, however the draw fell.
std::vector<LootItem> ItemsOf(const LootReward& loot);
/// Once, if there is money among the items.
void PlayCoinsFor(const LootReward& loot, const Component* caller);

/// Whether the match maker offers the maps by night.
bool IsAltAppearanceMode();
Sprite LocationImageOf(const MatchInfo& match, bool altAppearance);

}  // namespace lobby_ui
