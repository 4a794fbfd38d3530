/*
 * Turns one weapon into the figures, locks and actions that a card or weapon window binds to.
 * SetItem stores the weapon and its stats and rebinds; SetModel then finds out whether its model
 * must be downloaded and, if not, shows it. The lock and action getters work from the stored item
 * and the live profile, so a rebind is enough to refresh them. Purchases go through one shared
 * gate, and their sound and report follow only after the service has agreed.
 */
#include "lobby_ui/weapons/weapon_view_model.h"

#include "engine/platform/device.h"
#include "engine/text/format.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "lobby_ui/widgets/look_around.h"
#include "scene/views/item_views.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

bool CanPayForWeapon(Price price, EntityType weapon) {
    return Game::ProfileCache().Resources().CanPayPrice(price, weapon, Game::ProfileCache().Arsenal());
}

const WeaponsGdInfoSection::PerTierData& TempWeaponRules() {
    return GDInfo::Current().Weapons().TempWeaponsOf(Game::ProfileCache().Stats().Tier());
}

// The price grows by a constant factor for each earlier prolonging. With a base of 100 and a
// factor of 1.5, the first costs 100 and the third, at count 2, costs 225.
Price ProlongPriceAfter(int prolongCount) {
    return TempWeaponRules().ProlongPrice * std::pow(double{TempWeaponRules().KProlongPrice}, prolongCount);
}

// The order matters to the localised texts: the amount is the first parameter, the currency's key
// the second.
TextParams PriceParams(Price price) {
    return {price.Amount, ECurrencyExtensions::GetLocalizationKey(price.Currency)};
}

void WeaponViewModel::SetItem(gamedata::WeaponItem item, bool asTemp, int useCount) {
    _item = item;
    // An empty item skips all of this, so the type info and stats of the previous weapon remain.
    // Getters therefore have to test Type() and cannot rely on `_itemTypeInfo` being null.
    if (!item.Type().IsNone()) {
        _itemTypeInfo = &item.Type().RequiredInfo<ShootTypeInfo>();
        _storeWeaponIndex = item.Index();
        _isTempWeapon = asTemp;
        // Comes after the defaults above because a match among the lent weapons overrides the
        // index and the temporary flag.
        FindInTempSlots(item);
        // A count given by the caller wins over the one from the slot; a negative one means that
        // none was given.
        if (useCount >= 0) _tempWeaponUsesCount = static_cast<uint8_t>(useCount);
        if (_grabArsenalItems) _item = GetArsenalItem(item);

        // A fully upgraded weapon of the same type supplies the upper end for the stats.
        gamedata::WeaponItem maxed(Type(), false);
        maxed.MakeMaxed();
        // Next equals current until SetNextItem is called, so no upgrade is previewed at first.
        _itemStats = _nextItemStats = _item.GetStats();
        _maxItemStats = maxed.GetStats();
    }
    MakeBindReadyAndRebindAll();
}

void WeaponViewModel::FindInTempSlots(gamedata::WeaponItem item) {
    for (const auto& [slot, lent] : Game::ProfileCache().Arsenal().GetTempWeapons()) {
        if (lent.Weapon != item) continue;
        _tempWeaponUsesCount = lent.UseCount();
        _tempWeaponProlongCount = lent.ProlongCount;
        _isTempWeapon = true;
        // For a lent weapon the index is its slot, and EquipWeapon sends it to the service.
        _storeWeaponIndex = slot;
        return;
    }
}

Task<> WeaponViewModel::SetItemWithModel(gamedata::WeaponItem item, bool asTemp, int useCount) {
    // Runs at once, before the returned task is awaited, so the figures are on show while the
    // model still loads.
    SetItem(item, asTemp, useCount);
    return SetModel();
}

void WeaponViewModel::SetNextItem(gamedata::WeaponItem next) {
    try {
        // If this throws, the previous next stats stay and the rebind below still happens.
        _nextItemStats = next.GetStats();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    MakeBindReadyAndRebindAll();
}

void WeaponViewModel::SetUpgradeToNextItem(EWeaponModule module) {
    gamedata::WeaponItem next = _item;
    // Works on a copy, so `_item` keeps its real level. A module at 2 is previewed at 3; a maxed
    // one stays, and the preview shows no gain.
    if (!next.IsModuleMaxed(module)) next.SetModuleLevel(module, next.GetModuleLevel(module) + 1);
    SetNextItem(next);
}

void WeaponViewModel::UpdateSelected(gamedata::WeaponItem selected) {
    IsSelected = _item == selected;
    RebindProperty("IsSelected");
}

WeaponItem WeaponViewModel::GetArsenalItem(gamedata::WeaponItem item) {
    // A lent weapon has no arsenal record to fetch, so it is returned as given.
    return item.IsTempWeapon() ? item : Game::ProfileCache().Arsenal().GetWeaponItem(item.Index());
}

void WeaponViewModel::Awake() {
    _uiManager = Handle(Owner().GetInParent<CommonUIManager>());
}

CommonUIManager& WeaponViewModel::Manager() const {
    // A card made before it was placed under its window finds the manager when first asked.
    return _uiManager ? *_uiManager : CommonUIManager::Above(Owner());
}

void WeaponViewModel::MakeBindReadyAndRebindAll() {
    // An empty item after a rifle is not bound either: each figure of it would throw.
    !_itemTypeInfo || Type().IsNone() ? MakeBindUnready() : MakeBindReadyAndRebindAllBase();
}

Task<> WeaponViewModel::SetModel() {
    if (Type().IsNone() || _useOnly2D) co_return;
    try {
        // The size comes first because Available is worked out from it, and it decides whether the
        // model may be loaded at all.
        _downloadSize = co_await GameView::ItemViews().GetItemViewDownloadSize(Type(), ViewVariant::Default);
        RebindProperty("Available");
        // Stops here while a download is needed. Download calls SetModel again once the bundle has
        // arrived, and that pass goes on to the model.
        if (Available() == AvailableState::NeedLoad || !_weapon3DModel) co_return;
        co_await _weapon3DModel->UpdateModel(_item, Game::ProfileCache().Characters().GetMobViewSkinData());
        RebindProperty("IsLoadViewModel");
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

void WeaponViewModel::ResetModel() {
    if (!_useOnly2D && _weapon3DModel) _weapon3DModel->ClearView();
}

void WeaponViewModel::ResetWeapon3DRotation() {
    if (!_weapon3DModel) return;
    if (auto* turntable = _weapon3DModel->Owner().GetInParent<OrbitRotateDragPanel>())
        turntable->ResetRotationToDefault();
}

void WeaponViewModel::OnLoadButtonClick() {
    // A second press while the bundle downloads is ignored: it began the same download again beside the first.
    if (Device::Current().Reachability == ENetworkReachability::NotReachable || !_downloadTask.IsDone()) return;
    _downloadTask = Download();
    // Nobody awaits this task, so without this an exception in it would pass unnoticed.
    _downloadTask.LogErrors();
}

Task<> WeaponViewModel::Download() {
    // Only stores the figure. Update rebinds the progress texts while the task runs.
    const Callback<float> onProgress(this, [this](float progress) { _downloadProgress = progress; });
    co_await GameView::ItemViews().DownloadItemViewDependencies(Type(), ViewVariant::Default, onProgress);
    co_await SetModel();
}

float WeaponViewModel::BundleSize() const {
    constexpr float kBytesInMebibyte = 1 << 20;
    // 5242880 bytes give 5.
    return static_cast<float>(_downloadSize) / kBytesInMebibyte;
}

void WeaponViewModel::Update() {
    // Nothing needs a refresh once the task is done: SetModel, its last step, has already rebound
    // Available.
    if (_downloadTask.IsDone()) return;
    RebindProperty({"Available", "BundleSize", "PercentComplete", "DownloadedBundleSize", "IsDownloadingBundle"});
}

Price WeaponViewModel::StarUpPrice() const {
    // The index stays in range because a maxed body is ruled out first. An owned weapon at body
    // level 2 takes the price of entry 3; one that is not owned, or is maxed, falls back to the
    // purchase price.
    return IsBought() && !_item.IsBodyMaxed() ? Info().BodyLevels()[_item.Data().BodyLevel() + 1].Price
                                              : Info().Price();
}

Price WeaponViewModel::CardsStarUpPrice() const {
    const auto levels = Info().BodyLevels();
    // Looks past levels sold for other currencies to the next one sold for cards. If there is
    // none, the empty price tells the callers so by its amount of 0.
    for (int level = _item.Data().BodyLevel() + 1; level < levels.Length(); ++level) {
        if (levels[level].Price.Currency == ECurrency::CardsWeapon) return levels[level].Price;
    }
    return {};
}

int WeaponViewModel::CardsCount() const {
    return Game::ProfileCache().Arsenal().Weapon(_item.Index()).Cards();
}

float WeaponViewModel::CardsStarUpProgress() const {
    // Not capped: 15 cards of 60 give 0.25, and 90 of 60 give 1.5.
    const uint32_t needed = CardsStarUpPrice().Amount;
    // A rifle with no later card-priced level needs none: the share was infinite, or not a number, and filled no bar.
    return needed == 0 ? 0 : static_cast<float>(CardsCount()) / static_cast<float>(needed);
}

bool WeaponViewModel::AnyModuleCanBeUpgrade() const {
    using enum EWeaponModule;
    // Each price is compared with the whole balance, so true means that some upgrade can be paid
    // for, not all of them together.
    for (const EWeaponModule module : {Scope, Trigger, Barrel, Magazine, Stock}) {
        if (!_item.IsModuleMaxed(module) &&
            CanPayForWeapon(_item.CalculateUpgradePrice(GDInfo::Current(), module), Type()))
            return true;
    }
    return false;
}

bool WeaponViewModel::BodyReadyUpgrade() const {
    // Ownership is tested first because StarUpPrice gives the purchase price for a weapon that is
    // not owned.
    if (!IsBought() || _item.IsBodyMaxed() || LevelLocked() || RankLocked()) return false;
    if (StarUpPrice().Amount > 0 && CanPayForWeapon(StarUpPrice(), Type())) return true;
    // Cards are a second way: the next card-priced level may lie beyond the next body level, and
    // having enough cards for it is sufficient.
    return CardsStarUpPrice().Amount > 0 && IsEnoughCards();
}

bool WeaponViewModel::IsCanProlong() const {
    // With a maximum of 3, counts 0, 1 and 2 may still be prolonged.
    return _isTempWeapon && _tempWeaponUsesCount <= TempWeaponRules().UsesLeftToAbleProlong &&
           _tempWeaponProlongCount < TempWeaponRules().MaxProlongCount;
}

bool WeaponViewModel::IsCurrentItemEquipped() const {
    return EquippedWeapon() == _item;
}

bool WeaponViewModel::RankLocked() const {
    // AccessLock is read as a rank or as a level depending on AccessByRank, so at most one of
    // RankLocked and LevelLocked holds. A lock of 5 keeps out rank 4 and admits rank 5.
    return Info().AccessByRank && Game::ProfileCache().Stats().Rank() < AccessLock();
}

bool WeaponViewModel::LevelLocked() const {
    return !Info().AccessByRank && PlayerLevel() < AccessLock();
}

// An empty item counts as one without a record, here and in CurrentAction: after a rifle, that rifle's record locked
// the empty card by the rank or the level of a rifle no longer shown.
WeaponViewModel::EProductLockedBy WeaponViewModel::UpgradeBodyLockedBy() const {
    // The order decides which single reason is shown when several apply. Price comes last, as what
    // remains when nothing else holds the weapon back, and BuyWeaponLocked depends on that
    // meaning.
    if (Type().IsNone()) return EProductLockedBy::NeedModules;
    if (_isTempWeapon) return EProductLockedBy::UseLeft;
    if (IsBought() && _item.IsMaxed()) return EProductLockedBy::MaxedWeapon;
    if (RankLocked()) return EProductLockedBy::Rank;
    if (LevelLocked()) return EProductLockedBy::Level;
    return CardsLocked() ? EProductLockedBy::Cards : EProductLockedBy::Price;
}

WeaponViewModel::EProductAction WeaponViewModel::CurrentAction() const {
    if (Type().IsNone()) return EProductAction::BuyLock;
    if (_isTempWeapon) return EProductAction::TempWeapon;
    if (IsBought()) return _item.IsMaxed() ? EProductAction::Maxed : EProductAction::Upgrade;
    // Tested before the rank and the level, so enough cards open the weapon early. With 30 cards
    // needed and 30 held, the action is Buy even for a rank that is too low; BuyWeapon then takes
    // its card branch.
    if (CardsLocked() && CardsCount() >= Info().CardsToUnlock()) return EProductAction::Buy;
    if (RankLocked() || LevelLocked() || CardsLocked()) return EProductAction::BuyLock;
    return CanPayForWeapon(Info().Price(), Type()) ? EProductAction::Buy : EProductAction::BuyLock;
}

WeaponViewModel::AvailableState WeaponViewModel::Available() const {
    if (Type().IsNone()) return AvailableState::Empty;
    // A weapon that is owned or lent is never shown as locked, whatever the player's rank or
    // level.
    if (!IsBought() && !_isTempWeapon && (RankLocked() || LevelLocked() || CardsLocked()))
        return AvailableState::LockByRankOrLevelOrCards;
    // A size below 1 means that nothing is left to download. A card that shows only a flat picture
    // needs no bundle.
    return _useOnly2D || _downloadSize < 1 ? AvailableState::Available : AvailableState::NeedLoad;
}

std::string WeaponViewModel::PowerString() const {
    return Format("{0}/{1}", _itemStats.Power(), _maxItemStats.Power());
}

std::string WeaponViewModel::HeadDamageBonusString() const {
    float factor = GDInfo::Current().Mobs().Common().K_HeadDamage;
    for (const auto& [perk, level] : Info().GetPerks()) {
        if (perk.RequiredInfo<BuffSettings>().Kind != BuffKind::Pass_HeadBonusDamage) continue;
        // The perk's factor replaces the common one and is not multiplied with it. The first
        // matching perk decides.
        factor = perk.RequiredInfo<MultiplierPerkSettings>().GetSettings(level);
        break;
    }
    // Rounded to one decimal, halves going to the even digit: 2.25 becomes 22.5, then 22, and
    // shows as x2.2, while 1.75 shows as x1.8.
    return Format("x{0}", static_cast<float>(RoundHalfEven(factor * 10.0) / 10));
}

int WeaponViewModel::WeaponLevel() const {
    constexpr int kModules = 4;
    const WeaponData data = _item.Data();
    // A whole-number average of four modules; the stock is not counted. Levels 3, 3, 2 and 2 add
    // up to 10 and give 2, and a weapon with all four at 0 still shows 1.
    return std::max(1,
                    (data.ScopeLevel() + data.BarrelLevel() + data.MagazineLevel() + data.TriggerLevel()) / kModules);
}

Task<> WeaponViewModel::EquipWeapon() {
    const ApiResponse response = co_await Game::ProfileApi().EquipWeapon(_storeWeaponIndex);
    // A refusal leaves the card as it was, with no sound.
    if (!response.IsOk()) co_return;
    OnEquipSound.PlayOneShot(this);
    RebindProperty("IsCurrentItemEquipped");
}

Task<> WeaponViewModel::BuyWeapon() {
    if (!CardsLocked()) {
        co_await Buy("arsenal_buy_weapon", Info().Price(), false);
    } else if (_item.Data().Cards() >= Info().CardsToUnlock()) {
        co_await Buy("arsenal_unlock_weapon", Price(ECurrency::CardsWeapon, Info().CardsToUnlock()), true);
    }
}

Task<> WeaponViewModel::BuyWeaponByCards() {
    return Buy("arsenal_buy_weapon_card", CardsStarUpPrice(), true);
}

Task<> WeaponViewModel::Buy(std::string purchaseId, Price price, bool useCards) {
    const EntityType weapon = Type();  // the reply may put another rifle on this panel
    // Asked before the balance: the first click may already have spent the money, and the second
    // would then open the popup for a lack of it.
    if (!_gate.IsOpen()) co_return;
    if (!CanPayForWeapon(price, weapon)) co_return ShowNotEnoughMoney(price);
    if (!co_await _gate.Pass(Game::ProfileApi().BuyWeapon(weapon, useCards))) co_return;
    OnBuySound.PlayOneShot(this);
    // Reported only after the service agreed, and with the type saved above, so a refused purchase
    // is not counted.
    ReportPurchase(purchaseId, price, weapon);
}

void WeaponViewModel::BuyWeaponLocked() {
    // Other locks cannot be lifted with money, so the press does nothing for them.
    if (UpgradeBodyLockedBy() == EProductLockedBy::Price) ShowNotEnoughMoney(Info().Price());
}

Task<> WeaponViewModel::Prolong(bool isEquip) {
    const Price price = ProlongPriceAfter(_tempWeaponProlongCount);
    if (!_gate.IsOpen()) co_return;
    if (!CanPayForWeapon(price, Type())) co_return ShowNotEnoughMoney(price);
    // The count sent is the one that the price was worked out from, so the two must come from the
    // same state of the card.
    if (co_await _gate.Pass(Game::ProfileApi().ProlongTempWeapon(Type(), _tempWeaponProlongCount, isEquip)))
        (isEquip ? OnEquipSound : OnBuySound).PlayOneShot(this);
}

void WeaponViewModel::UpgradeWeapon() {
    if (!_gate.IsOpen()) return;  // its button takes the place of the one that buys
    // A lent weapon has a window of its own, which needs the remaining uses as well as the weapon.
    if (_isTempWeapon) {
        TempWeapon lent(_item, _tempWeaponUsesCount);
        // The loan keeps its prolong count: a record begun at 0 priced the next prolonging as the first, and sent a
        // count that the service no longer held.
        lent.ProlongCount = _tempWeaponProlongCount;
        Manager().ArsenalTempWeaponWindow().Open(
            ArsenalTempWeaponWindow::Data{ArsenalTempWeaponWindow::WindowState::Preview, lent});
    } else {
        Manager().ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{_item, !GameView::Meta()});
    }
}

void WeaponViewModel::OpenPreviewWindow(bool isBuffInfo) {
    // This window belongs to the lobby, so outside it the call does nothing.
    if (const Handle<MetaGameView> lobby = GameView::Meta())
        lobby->ArsenalPreviewWindow().Open(ArsenalPreviewWindow::Data{_item, isBuffInfo});
}

}  // namespace lobby_ui
