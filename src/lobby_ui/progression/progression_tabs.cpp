/*
 * Fills the level and rank tabs of the ladder. Setup stores the step and its items and then
 * rebinds, after which the bound getters compare the step with the player's progress and turn the
 * items into cards. Nothing is cached, so a later rebind picks up a new level or rank.
 */
#include "lobby_ui/progression/progression_tabs.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"

namespace lobby_ui {

Collection UnlockCards(const std::vector<UnlockedItem>& items) {
    return Collection::Of<UnlockItemViewModel>(
        items, [](UnlockItemViewModel& card, const UnlockedItem& item) { card.Setup(item); });
}

void GlobalMapWindow_LevelTab::Describe(TypeBuilder<GlobalMapWindow_LevelTab>& type) {
    using Self = GlobalMapWindow_LevelTab;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("Level", &Self::Level)
        .Bindable("IsLocked", &Self::IsLocked)
        .Bindable("IsTier", &Self::IsTier)
        .Bindable("TierIcon", &Self::TierIcon)
        .Bindable("UnlockedItems", &Self::UnlockedItems);
}

void GlobalMapWindow_LevelTab::Setup(uint8_t level, std::vector<UnlockedItem> unlockedItems) {
    _level = level;
    _unlockedItems = std::move(unlockedItems);
    // Rebinds only after both fields are set, since the getters read them together.
    MakeBindReadyAndRebindAll();
}

bool GlobalMapWindow_LevelTab::IsLocked() const {
    // A level equal to the player's own counts as open: at level 7, tab 7 is unlocked and tab 8 is
    // locked.
    return PlayerLevel() < _level;
}

bool GlobalMapWindow_LevelTab::IsTier() const {
    // Level 1 is tested apart because the remainder test finds only multiples of TierSize.
    return _level == 1 || _level % ETierExt::TierSize == 0;
}

Sprite GlobalMapWindow_LevelTab::TierIcon() const {
    // The IsTier check keeps levels inside a tier from showing an icon, as FromLevel is asked only
    // at a tier's level.
    return IsTier() ? UIInfo::Current().GetTierIcon(ETierExt::FromLevel(_level)) : Sprite();
}

Collection GlobalMapWindow_LevelTab::UnlockedItems() {
    return UnlockCards(_unlockedItems);
}

void GlobalMapWindow_RankTab::Describe(TypeBuilder<GlobalMapWindow_RankTab>& type) {
    using Self = GlobalMapWindow_RankTab;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("IsLocked", &Self::IsLocked)
        .Bindable("RankIcon", &Self::RankIcon)
        .Bindable("UnlockedItems", &Self::UnlockedItems);
}

void GlobalMapWindow_RankTab::Setup(uint8_t rank, std::vector<UnlockedItem> unlockedItems) {
    _rank = rank;
    _unlockedItems = std::move(unlockedItems);
    MakeBindReadyAndRebindAll();
}

bool GlobalMapWindow_RankTab::IsLocked() const {
    // Uses the cached profile's rank; a rank equal to it is open.
    return Game::ProfileCache().Stats().Rank() < _rank;
}

Sprite GlobalMapWindow_RankTab::RankIcon() const {
    return UIInfo::Current().GetRankIcon(_rank);
}

Collection GlobalMapWindow_RankTab::UnlockedItems() {
    return UnlockCards(_unlockedItems);
}

}  // namespace lobby_ui
