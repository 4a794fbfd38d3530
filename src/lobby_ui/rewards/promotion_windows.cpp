/*
 * Fills the windows that announce a new level and a new rank. Each window's Show takes its loot
 * from the history entry and hands it to Present, which lays out the cards, sends boxes to windows
 * of their own and starts a routine. That routine waits for the opening clip and then plays the
 * coins of the loot that Present stored. The level and rank themselves are not part of the history
 * data: the bindings read them from the profile cache when they are evaluated.
 */
#include "lobby_ui/rewards/promotion_windows.h"

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/rewards/reward_links.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "net/game/game.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

void PromotionWindow::Describe(TypeBuilder<PromotionWindow>& type) {
    type.Base<UIWindow>()
        .Field("_scroll", &PromotionWindow::_scroll)
        .Field("_rewardPrefab", &PromotionWindow::_rewardPrefab)
        .Field("_openAnimation", &PromotionWindow::_openAnimation);
}

// With `items` holding health and a loot of a resource and a box, the cards are health and then
// the resource; the box gets no card even where its own window is not opened.
void PromotionWindow::Present(std::vector<LootItem> items, const LootReward& loot, bool fromHistory) {
    constexpr float kSlideFrom = 1200;
    RectTransform& content = *_scroll->Content();
    // Only x is moved; y is written back as it was, so the row keeps the height the scene gave it.
    content.SetAnchoredPosition({kSlideFrom, content.AnchoredPosition().y});
    UIWindow::Show(fromHistory);
    if (_openAnimation) _openAnimation->Play();
    for (const LootItem item : loot.IsEmpty() ? std::vector<LootItem>() : loot.GetEnumerator()) {
        if (item.Reward != EReward::Lootbox) {
            items.push_back(item);
        } else if (IsInLobby() && !fromHistory) {
            // Back from history is back from that window: opening it again trapped the player between the two.
            OpenLootInfo(Owner(), item);
        }
    }
    AnItemsPanel::RefillItems<RewardViewModel>(&content.Owner(), _rewardPrefab, items, &PromotionWindow::ItemSetup);
    // The loot is stored before the routine starts, because the routine ends in
    // OnOpenAnimationFinish, which reads it.
    _lootResult = loot;
    StartRoutine(PlayOpening());
}

Task<> PromotionWindow::PlayOpening() {
    // Without a clip the condition is false at the first check, so the coins do not wait.
    co_await WaitWhile([this] { return _openAnimation && _openAnimation->IsPlaying(); });
    OnOpenAnimationFinish();
}

void PromotionWindow::ItemSetup(RewardViewModel& widget, LootItem record) {
    widget.Setup(record);
}

void PromotionWindow::OnOpenAnimationFinish() {
    PlayCoinsFor(_lootResult, this);
}

namespace {

int LevelNow() {
    return net::Game::ProfileCache().Stats().Level();
}

}  // namespace

void LevelUpWindow::Describe(TypeBuilder<LevelUpWindow>& type) {
    type.Base<PromotionWindow>()
        .Bindable("Level", [](const LevelUpWindow&) { return LevelNow(); })
        .Field("_scrollWidth_VOMK", &LevelUpWindow::_scrollWidth_VOMK)
        .Bindable("ScrollWidth", &LevelUpWindow::_scrollWidth_VOMK)
        .Bindable("LocationImage", &LevelUpWindow::LocationImage)
        .Bindable("IsAltAppearanceMode", [](const LevelUpWindow&) { return IsAltAppearanceMode(); });
}

void LevelUpWindow::Show(bool fromHistory) {
    const Data data = HistoryData().As<Data>();
    _matchId = data.MatchId;
    // The health gain does not come with the loot. It is built here from the level settings and
    // leads the list, so a level with an empty loot still shows one card.
    const LootItem health(EReward::HealthPoints, EntityType::None,
                          static_cast<uint16_t>(net::Game::Info().Levels().HpAddPerLevel()));
    Present({health}, data.Reward, fromHistory);
}

Sprite LevelUpWindow::LocationImage() const {
    // RequiredInfo is reached only when there is a match id; a level without one gets an empty
    // sprite.
    return _matchId.Exists() ? LocationImageOf(_matchId.RequiredInfo<MatchInfo>(), IsAltAppearanceMode()) : Sprite();
}

void RankUpWindow::Describe(TypeBuilder<RankUpWindow>& type) {
    using Self = RankUpWindow;
    type.Base<PromotionWindow>()
        .Bindable("Rank", &Self::Rank)
        .Bindable("NewRank", [](const Self& self) { return UIInfo::Current().GetRankIcon(self.Rank()); })
        .Bindable("OldRank", [](const Self& self) {
            // Rank 3 shows the icon of rank 2 as the old one. Rank 0 has nothing below it, so its
            // old icon is empty and no index of -1 is asked for.
            return self.Rank() > 0 ? UIInfo::Current().GetRankIcon(self.Rank() - 1) : Sprite();
        });
}

void RankUpWindow::Show(bool fromHistory) {
    Present({}, HistoryData().As<LootReward>(), fromHistory);
}

int RankUpWindow::Rank() const {
    return net::Game::ProfileCache().Stats().Rank();
}

}  // namespace lobby_ui
