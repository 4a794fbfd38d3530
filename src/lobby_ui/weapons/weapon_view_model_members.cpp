// What screens can bind of a rifle.

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/weapon_view_model.h"

namespace lobby_ui {

// Builds the bar of one figure from three sets of stats: the rifle's own, the next rifle's and the
// rifle at its maximum. The two template arguments are pointers to members, so one body serves
// each figure that DescribeFigures registers. With damage 40 now, 50 after the next step, 80 at
// the rifle's maximum and 120 as the best of the game data, the bar is made from 40 and 50, with
// MaxValue 80 and GlobalMaximum 120.
template <auto stat, auto best>
DeltaProp WeaponViewModel::Bar() const {
    // std::invoke accepts a pointer to a data member as well as one to a getter, so a figure may
    // be stored or computed. The cast brings whole and fractional figures to the one type the bar
    // takes.
    const auto read = [](const WeaponStats& stats) { return static_cast<float>(std::invoke(stat, stats)); };
    DeltaProp bar(read(_itemStats), read(_nextItemStats), _revertDeltas);
    bar.MaxValue = read(_maxItemStats);
    // Applied with .* and no call, so the second template argument has to be a data member of the
    // section; a getter would not compile here.
    bar.GlobalMaximum = static_cast<float>(GDInfo::Current().Weapons().*best);
    return bar;
}

// The strings are the names that screens use, so changing one breaks the screens bound to it even
// though the code still compiles. The bindable values are split over four helpers by subject; this
// method itself adds only the fields and the button handlers.
void WeaponViewModel::Describe(TypeBuilder<WeaponViewModel>& type) {
    using Self = WeaponViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_weapon3DModel", &Self::_weapon3DModel)
        .Field("_grabArsenalItems", &Self::_grabArsenalItems)
        .Field("_revertDeltas", &Self::_revertDeltas)
        .Field("_useOnly2D", &Self::_useOnly2D)
        .Field("OnBuySound", &Self::OnBuySound)
        .Field("OnEquipSound", &Self::OnEquipSound)
        .Field("OnUpgradeSound", &Self::OnUpgradeSound)
        .Callable("SelectWeapon", [](Self& self) { self.OnSelectAction(self._item); })
        .Callable("EquipWeapon", &Self::EquipWeapon)
        .Callable("BuyWeapon", &Self::BuyWeapon)
        .Callable("BuyWeaponByCards", &Self::BuyWeaponByCards)
        .Callable("BuyWeaponLocked", &Self::BuyWeaponLocked)
        .Callable("UpgradeWeapon", &Self::UpgradeWeapon)
        .Callable("ProlongTempWeapon", &Self::ProlongTempWeapon)
        .Callable("ProlongAndEquipTempWeapon", &Self::ProlongAndEquipTempWeapon)
        .Callable("OnLoadButtonClick", &Self::OnLoadButtonClick)
        .Callable("OpenPreviewWindow", &Self::OpenPreviewWindow)
        .Callable("OpenLeaguesAndRanks", [](Self&) {});
    DescribePrices(type);
    DescribeStates(type);
    DescribeFigures(type);
    DescribeLooks(type);
}

// The lambdas call the price methods again on each read and keep nothing, so a bound price follows
// the rifle at the next rebind.
void WeaponViewModel::DescribePrices(TypeBuilder<WeaponViewModel>& type) {
    using Self = const WeaponViewModel;
    // Shared by the two formatted names below, so they show the same text. With 30 cards held and
    // a price of 50 it reads "30/50". When no later body level is priced in cards the second
    // number is 0, and AbleCardsPrice is false for the same reason.
    const auto cardsText = [](Self& self) {
        return Format("{0}/{1}", self.CardsCount(), self.CardsStarUpPrice().Amount);
    };
    // IsCardsPrice turns false once the rifle is bought, whatever the next body level costs.
    // ShowBuyPrice holds just for a rifle that is not bought and is held back by level or rank.
    // ProlongPrice depends on how many times this loan has been prolonged already, not on the uses
    // left.
    type.Bindable("StarUpPrice", &Self::StarUpPrice)
        .Bindable("Price", [](Self& self) { return self.StarUpPrice().Amount; })
        .Bindable("ResourceType",
                  [](Self& self) { return UIInfo::Current().GetResourceIcon(self.StarUpPrice().Curr()); })
        .Bindable("AbleMoneyPrice", [](Self& self) { return self.StarUpPrice().Amount > 0; })
        .Bindable("IsCardsPrice",
                  [](Self& self) { return !self.IsBought() && self.StarUpPrice().Currency == ECurrency::CardsWeapon; })
        .Bindable("AbleCardsPrice", [](Self& self) { return self.CardsStarUpPrice().Amount > 0; })
        .Bindable("CardsPriceAmount", [](Self& self) { return self.CardsStarUpPrice().Amount; })
        .Bindable("CardsCount", &Self::CardsCount)
        .Bindable("CardsPriceFormatted", cardsText)
        .Bindable("CardsPriceWithTiersFormatted", cardsText)
        .Bindable("CardsStarUpProgress", &Self::CardsStarUpProgress)
        .Bindable("TierCardsCount", [](Self&) { return 0; })
        .Bindable("IsEnoughCards", &Self::IsEnoughCards)
        .Bindable("CardsToUnlock", [](Self& self) { return self.Info().CardsToUnlock(); })
        .Bindable("ReadyToStarUp", [](Self& self) { return !self._item.IsBodyMaxed() && self.IsEnoughCards(); })
        .Bindable("ShowBuyPrice",
                  [](Self& self) { return !self.IsBought() && (self.LevelLocked() || self.RankLocked()); })
        .Bindable("ProlongPrice",
                  [](Self& self) { return PriceParams(ProlongPriceAfter(self._tempWeaponProlongCount)); });
}

// Locks and actions are worked out at each read, while the loan's figures and the download
// progress come straight from fields, so a change to those fields shows only after a rebind.
void WeaponViewModel::DescribeStates(TypeBuilder<WeaponViewModel>& type) {
    using Self = const WeaponViewModel;
    // IsAvailableState takes the state to compare with from the screen, so one name serves an
    // element for each state. The percentage is rounded down: a progress of 0.999 shows 99, and
    // 100 appears only when the progress reaches 1. The model is tested before it is asked, so a
    // card without one reads as not loading.
    type.Bindable("Type", &Self::Type)
        .Bindable("IsBought", &Self::IsBought)
        .Bindable("IsSelected", &Self::IsSelected)
        .Bindable("IsTeamVersion", [](Self&) { return true; })
        .Bindable("IsTempWeapon", &Self::_isTempWeapon)
        .Bindable("TempWeaponUseLeft", &Self::_tempWeaponUsesCount)
        .Bindable("IsCanProlong", &Self::IsCanProlong)
        .Bindable("IsBodyMaxed", [](Self& self) { return self._item.IsBodyMaxed(); })
        .Bindable("CardsLocked", &Self::CardsLocked)
        .Bindable("AccessLock", &Self::AccessLock)
        .Bindable("BodyReadyUpgrade", &Self::BodyReadyUpgrade)
        .Bindable("UpgradeBodyLockedBy", &Self::UpgradeBodyLockedBy)
        .Bindable("IsLockByPrice", [](Self& self) { return self.UpgradeBodyLockedBy() == EProductLockedBy::Price; })
        .Bindable("CurrentAction", &Self::CurrentAction)
        .Bindable("Available", &Self::Available)
        .Bindable("IsAvailableState", [](Self& self, AvailableState state) { return self.Available() == state; })
        .Bindable("IsCurrentItemEquipped", &Self::IsCurrentItemEquipped)
        .Bindable("BundleSize", &Self::BundleSize)
        .Bindable("DownloadedBundleSize", [](Self& self) { return self._downloadProgress * self.BundleSize(); })
        .Bindable("PercentComplete", [](Self& self) { return std::floor(self._downloadProgress * 100); })
        .Bindable("IsDownloadingBundle", [](Self& self) { return !self._downloadTask.IsDone(); })
        .Bindable("IsLoadViewModel",
                  [](Self& self) { return self._weapon3DModel && self._weapon3DModel->IsUpdating(); });
}

void WeaponViewModel::DescribeFigures(TypeBuilder<WeaponViewModel>& type) {
    using Self = const WeaponViewModel;
    using Best = WeaponsGdInfoSection;
    // Registered under two names below, so DamageProp and EffectivenessProp show the same bar.
    const auto damage = &Self::Bar<&WeaponStats::Damage, &Best::BestDamage>;
    // Also behind ReloadSpeedProp, which therefore moves with the rate of fire.
    const auto rateOfFire = &Self::Bar<&WeaponStats::RateOfFire, &Best::BestRateOfFire>;
    // The barrel's highest level stands for the weapon's and the module's maximum alike; the other
    // modules are not asked.
    const auto lastModuleLevel = [](Self& self) { return self._item.GetMaxModuleLevel(EWeaponModule::Barrel); };
    // WeaponUpgradableLevel is the body level only while each module has reached its lock: at body
    // level 2 it gives 2, and with one module short it gives 0. PowerStringL10 receives its
    // pattern from the screen and puts the same text as PowerString into it.
    type.Bindable("DamageProp", damage)
        .Bindable("EffectivenessProp", damage)
        .Bindable("RateOfFireProp", rateOfFire)
        .Bindable("ReloadSpeedProp", rateOfFire)
        .Bindable("PowerProp", &Self::Bar<&WeaponStats::Power, &Best::BestPower>)
        .Bindable("MaxZoomProp", &Self::Bar<&WeaponStats::MaxZoom, &Best::BestMaxZoom>)
        .Bindable("OptimalRangeProp", &Self::Bar<&WeaponStats::OptimalRange, &Best::BestOptimalRange>)
        .Bindable("StabilityProp", &Self::Bar<&WeaponStats::Stability, &Best::BestStability>)
        .Bindable("MagazineSizeProp", &Self::Bar<&WeaponStats::MagazineSize, &Best::BestMagazineSize>)
        .Bindable("Damage", [](Self& self) { return self._itemStats.Damage; })
        .Bindable("PowerString", &Self::PowerString)
        .Bindable("PowerStringL10",
                  [](Self& self, const std::string& pattern) { return FormatParams(pattern, {self.PowerString()}); })
        .Bindable("HeadDamageBonusString", &Self::HeadDamageBonusString)
        .Bindable("WeaponLevel", &Self::WeaponLevel)
        .Bindable("WeaponMaxLevel", lastModuleLevel)
        .Bindable("ModuleMaxLevel", lastModuleLevel)
        .Bindable(
            "WeaponUpgradableLevel",
            [](Self& self) { return self._item.IsAllModulesUpgradedToLock() ? self._item.Data().BodyLevel() : 0; })
        .Bindable("BarrelLevel", [](Self& self) { return self._item.Data().BarrelLevel(); })
        .Bindable("MagazineLevel", [](Self& self) { return self._item.Data().MagazineLevel(); })
        .Bindable("ScopeLevel", [](Self& self) { return self._item.Data().ScopeLevel(); })
        .Bindable("StockLevel", [](Self& self) { return self._item.Data().StockLevel(); })
        .Bindable("TriggerLevel", [](Self& self) { return self._item.Data().TriggerLevel(); });
}

void WeaponViewModel::DescribeLooks(TypeBuilder<WeaponViewModel>& type) {
    using Self = const WeaponViewModel;
    // Class is the name of the rifle's own tier, while Tier is the number of the access tier that
    // the game data works out for it. ClassColor goes by the shown rarity, so a rifle on loan
    // takes the common colour but keeps its class name. One perk of the two is enough for
    // HaveBuff.
    type.Bindable("Name", [](Self& self) { return NameOf(self.Type()); })
        .Bindable("Class", [](Self& self) { return EnumName(self.Info().Tier); })
        .Bindable("ClassColor", [](Self& self) { return UIInfo::Current().GetColorRarity(self.ShownRarity()); })
        .Bindable(
            "Tier",
            [](Self& self) { return static_cast<int>(GDInfo::Current().Weapons().GetWeaponAccessTier(self.Info())); })
        .Bindable("IsBolt", [](Self& self) { return self.Info().IsBolt(); })
        .Bindable("HaveBuff", [](Self& self) { return !self.Info().Perk1.IsNone() || !self.Info().Perk2.IsNone(); })
        .Bindable("AccessRankImage", [](Self& self) { return UIInfo::Current().GetRankIcon(self.AccessLock()); })
        .Bindable("RendererImage",
                  [](Self& self) { return UIInfo::Current().GetWeaponIcon(self.Type(), TypeWeaponIcon::Renderer); })
        .Bindable("SolidImage",
                  [](Self& self) { return UIInfo::Current().GetWeaponIcon(self.Type(), TypeWeaponIcon::Solid); });
}

}  // namespace lobby_ui
