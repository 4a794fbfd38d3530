/*
 * Turns one skin into one card of the list. Setup hands over the skin and the mode and makes the
 * card ready for binding; the bindings then read ownership, prices and locks from the profile and
 * the skin's info when they are asked, so the card keeps no copy of them. Selection runs in a
 * circle: a tap goes out through OnSelectAction, and the card is marked only when UpdateSelected
 * is called from outside.
 */
#include "lobby_ui/skins/skin_scroll_button.h"

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/purchases.h"

namespace lobby_ui {

bool IsSkinWorn(EntityType skin, bool isSubVariantMod) {
    const CharactersStore& wardrobe = Game::ProfileCache().Characters();
    return isSubVariantMod ? wardrobe.IsSkinEquipped(skin) : wardrobe.IsBaseOrSubSkinsEquipped(skin);
}

std::string SkinUsesText(EntityType skin) {
    return Format("{0}/{1}", int{Game::ProfileCache().Characters().GetSkinData(skin).UseLeftCount()},
                  static_cast<int>(skin.RequiredInfo<SkinInfo>().UseLeftCount()));
}

void SkinScrollButton::Describe(TypeBuilder<SkinScrollButton>& type) {
    using Self = SkinScrollButton;
    // IsLocked leans on the order of ButtonState: LockByLevel and LockByRank come last, so one
    // comparison covers both, and a state added after them would count as locked too.
    type.Base<APropertyBindableBehaviour>()
        .Bindable("IsFirstTimeSelect", &Self::IsFirstTimeSelect)
        .Bindable("IsNone", &Self::IsNone)
        .Bindable("Name", [](Self& self) { return NameOf(self._skin); })
        .Bindable("Icon", [](Self& self) { return UIInfo::Current().GetMobSkinIcon(self._skin); })
        .Bindable("MainState", &Self::MainState)
        .Bindable("IsLocked", [](Self& self) { return self.MainState() >= ButtonState::LockByLevel; })
        .Bindable("IsEquipped", &Self::IsEquipped)
        .Bindable("IsSelected", &Self::_isSelected)
        .Bindable("IsBought", [](Self& self) { return Game::ProfileCache().Characters().IsSkinBought(self._skin); })
        .Bindable("IsBaseSkin", [](Self& self) { return SkinsGDInfoSection::IsBaseSkin(self._skin); })
        .Bindable("LevelLock", [](Self& self) { return self.Info().LevelLock(); })
        .Bindable("RankLock", [](Self& self) { return self.Info().RankLock(); })
        .Bindable("RankLockImage", [](Self& self) { return UIInfo::Current().GetRankIcon(self.Info().RankLock()); })
        .Bindable("CanBeBuyByMoney", [](Self& self) { return self.Info().MoneyPrice().Amount != 0; })
        .Bindable("BuyMoneyPrice", [](Self& self) { return self.Info().MoneyPrice().Amount; })
        .Bindable("BuyMoneyCurrIcon",
                  [](Self& self) { return UIInfo::Current().GetResourceIcon(self.Info().MoneyPrice().Curr()); })
        .Bindable("CanBeBuyByCards", [](Self& self) { return self.Info().CardsPrice().Amount != 0; })
        .Bindable("BuyCardsPriceFormatted",
                  [](Self& self) {
                      const int cards = Game::ProfileCache().Characters().GetSkinData(self._skin).SkinCardsCount();
                      return Format("{0}/{1}", cards, self.Info().CardsPrice().Amount);
                  })
        .Bindable("IsSkinConsumable", [](Self& self) { return self.Info().UseLeftCount() != EUseLeftCount::Infinity; })
        .Bindable("UseLeftCountFormatted", [](Self& self) { return SkinUsesText(self._skin); })
        .Callable("SkinSelect", &Self::SkinSelect);
}

void SkinScrollButton::Setup(EntityType skin, bool isSubVariantMod, bool isFirstTimeSelect) {
    _skin = skin;
    // Null when the skin's info is of another kind; Info() then goes through RequiredInfo instead.
    _skinInfo = dynamic_cast<const SkinInfo*>(skin.Info());
    _isSubVariantMod = isSubVariantMod;
    IsFirstTimeSelect = isFirstTimeSelect;
    // Comes last because the bindings read the fields set above.
    MakeBindReadyAndRebindAll();
}

void SkinScrollButton::UpdateSelected(EntityType selectedSkin) {
    _isSelected = _skin == selectedSkin;
    RebindProperty("IsSelected");
}

// Ownership is asked first, so a bought skin never shows a lock, whatever the player's level.
// Level comes before rank: with a level lock of 10, a player of level 5 who also lacks the rank
// sees LockByLevel.
SkinScrollButton::ButtonState SkinScrollButton::MainState() const {
    const PlayerProfile& profile = Game::ProfileCache();
    if (profile.Characters().IsSkinBought(_skin)) return IsEquipped() ? ButtonState::Equipped : ButtonState::EquipSkin;
    if (profile.Stats().Level() < Info().LevelLock()) return ButtonState::LockByLevel;
    return profile.Stats().Rank() < Info().RankLock() ? ButtonState::LockByRank : ButtonState::BuySkin;
}

// Element 0 stands for "nothing worn" in these two categories alone; in the others it is a skin
// like the rest.
bool SkinScrollButton::IsNone() const {
    return _skin.Element() == 0 &&
           (_skin.IsSubCategory(ESkinCategory::Hats) || _skin.IsSubCategory(ESkinCategory::Glasses));
}

// A tap on the selected card does nothing, which spares a needless rebind of the list.
void SkinScrollButton::SkinSelect() {
    if (!_isSelected) OnSelectAction(_skin);
}

}  // namespace lobby_ui
