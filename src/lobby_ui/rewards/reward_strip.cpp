#include "lobby_ui/rewards/reward_strip.h"

#include <algorithm>

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/types/type_builder.h"
#include "gamedata/economy/loot_box_info.h"
#include "gamedata/matches/match_info.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "scene/game/game_view.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

void RewardStrip::Describe(TypeBuilder<RewardStrip>& type) {
    type.Field("_scroll", &RewardStrip::_scroll).Field("_rewardPrefab", &RewardStrip::_rewardPrefab);
}

void RewardStrip::Show(const std::vector<LootItem>& items) {
    ShowWith(items, [](RewardViewModel& card, LootItem item) { card.Setup(item); });
}

void RewardStrip::ShowWith(const std::vector<LootItem>& items,
                           const std::function<void(RewardViewModel&, LootItem)>& setup) {
    SlideInRewards(*_scroll, _rewardPrefab, items, setup);
}

void SlideInRewards(ScrollRect& scroll, const ObjectTemplate& prefab, const std::vector<LootItem>& items,
                    const std::function<void(RewardViewModel&, LootItem)>& setup) {
    constexpr float kSlideFrom = 1200;
    RectTransform& content = *scroll.Content();
    content.SetAnchoredPosition({kSlideFrom, content.AnchoredPosition().y});
    AnItemsPanel::RefillItems<RewardViewModel>(&content.Owner(), prefab, items, setup);
}

void RewardsPopup::Describe(TypeBuilder<RewardsPopup>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_scroll", &RewardsPopup::_scroll)
        .Field("_rewardPrefab", &RewardsPopup::_rewardPrefab)
        .Bindable("IsOpened", &RewardsPopup::IsOpened)
        .Callable("Close", &RewardsPopup::Close);
}

void RewardsPopup::Open(const LootReward& loot) {
    Owner().SetActive(true);
    _lootResult = loot;
    PlayCoinsFor(_lootResult, this);
    // Every entry in its slot, as the loot holds them; none when the first slot is empty.
    const std::vector<LootItem> items = _lootResult.IsEmpty() ? std::vector<LootItem>() : _lootResult.GetEnumerator();
    SlideInRewards(*_scroll, _rewardPrefab, items, [](RewardViewModel& card, LootItem item) { card.Setup(item); });
    MakeBindReadyAndRebindAll();
}

namespace {

/// Whether a line of a box's tables is what gave the item, whatever the amount.
bool IsLineOf(const LootItem& line, const LootItem& given) {
    switch (given.Reward) {
        // Every kind of amount comes out of a box as a resource, and the box chooses the weapon of a loan.
        case EReward::Resource:
            return (line.Reward == EReward::Resource || line.Reward == EReward::HealthPoints ||
                    line.Reward == EReward::MatchResource) &&
                   line.Resource() == given.Resource();
        case EReward::TempWeapon: return line.Reward == EReward::TempWeapon;
        default: return line.Reward == given.Reward && line.EntityType == given.EntityType;
    }
}

/// A box draws its lines in a random order; its cards keep the order of its tables, the sure lines first, so that
/// two openings that gave the same read alike. Items that no line gave keep their places after the rest.
void InTheBoxsOrder(std::vector<LootItem>& items, EntityType box) {
    const auto* info = box.TypedInfo<LootBoxInfo>();
    if (!info) return;
    std::vector<LootItem> lines;
    for (const LootList& list : info->MandatoryLootLists) lines.insert(lines.end(), list.Loot.begin(), list.Loot.end());
    lines.insert(lines.end(), info->Loot.begin(), info->Loot.end());
    const auto lineOf = [&](const LootItem& item) {
        return std::ranges::find_if(lines, [&](const LootItem& line) { return IsLineOf(line, item); }) - lines.begin();
    };
    std::ranges::stable_sort(items, {}, lineOf);
}

}  // namespace

std::vector<LootItem> ItemsOf(const LootReward& loot) {
    std::vector<LootItem> items;
    if (loot.IsEmpty()) return items;
    // A box may pay the same resource from two of its lines; one card says how much came of it.
    for (const LootItem item : loot.GetEnumerator()) {
        const auto same = std::ranges::find_if(items, [&](const LootItem& held) {
            return item.Reward == EReward::Resource && held.Reward == EReward::Resource &&
                   held.EntityType == item.EntityType;
        });
        if (same == items.end()) {
            items.push_back(item);
        } else {
            same->Value += item.Value;
        }
    }
    if (!loot.Lootbox.IsNone()) InTheBoxsOrder(items, loot.Lootbox);
    return items;
}

void PlayCoinsFor(const LootReward& loot, const Component* caller) {
    const auto isMoney = [](LootItem item) {
        return item.Reward == EReward::Resource &&
               (item.Resource() == EResource::MoneySoft || item.Resource() == EResource::MoneyHard);
    };
    const std::vector<LootItem> items = loot.GetEnumerator();
    if (GameView::Ref() && std::any_of(items.begin(), items.end(), isMoney))
        GameView::Ref()->GetCoins.PlayOneShot(caller);
}

bool IsAltAppearanceMode() {
    return net::Game::MatchMakerCache().Environment() != EMapAppearance::Day;
}

Sprite LocationImageOf(const MatchInfo& match, bool altAppearance) {
    const AssetRef& own = altAppearance ? match.MatchImageAltRef() : match.MatchImageRef();
    if (!own.IsNone()) return Sprite::Load(own.AddressableName());
    return UIInfo::Current().GetMatchIcon(altAppearance ? match.AltAppearanceMatchImage() : match.MatchImage());
}

}  // namespace lobby_ui
