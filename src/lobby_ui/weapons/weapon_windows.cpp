/*
 * Drives the windows that show one rifle through a WeaponViewModel: one sells it and its upgrades,
 * one handles a loan, and one is a preview; a pulse animation marks a successful upgrade. Each
 * Show copies its rifle into the window before calling the base Show, because the bindings read
 * those copies. The upgrade window chooses the next step and its price together, and its buttons
 * pay that stored price or the view model's price in cards. Purchases pass through a gate that
 * refuses a second press until the reply has come.
 */
#include "lobby_ui/weapons/weapon_windows.h"

#include <algorithm>

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/arsenal/arsenal_window.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "pve/tutorial/window_tutor_sequencer.h"

namespace lobby_ui {
namespace {

/// How many battles a loan of the player's tier lasts, as its grant draws them: "3 to 5", or the one number.
std::string OfferedUses() {
    const WeaponsGdInfoSection::PerTierData& rules = TempWeaponRules();
    // Equal bounds give a single number: 3 and 3 read "3", while 3 and 5 go through the localized
    // range pattern.
    if (rules.UseMin == rules.UseMax) return ToText(int{rules.UseMin});
    return Format(Game::LocalizerFunc("Arsenal/LoanRange"), int{rules.UseMin}, int{rules.UseMax});
}

constexpr float kHalfway = 0.5f;  // of the pulse: the element grows until then

}  // namespace

void UI_WeaponUpgradeAnim::Describe(TypeBuilder<UI_WeaponUpgradeAnim>& type) {
    using Self = UI_WeaponUpgradeAnim;
    // isStartUpdateEffect is the trigger as well as a field: ArsenalWeaponWindow sets it after an
    // upgrade, and Update clears it when the pulse ends.
    type.Field("effectSpeed", &Self::effectSpeed)
        .Field("scaleAmount", &Self::scaleAmount)
        .Field("isStartUpdateEffect", &Self::isStartUpdateEffect)
        .Field("objectsForMaterialAnimate", &Self::objectsForMaterialAnimate);
}

void UI_WeaponUpgradeAnim::Start() {
    rectTransform = RectTransform::Of(Owner());
    // The resting scale is taken once, here. Each pulse ends by restoring it, so a scale given to
    // the element later is lost at the end of the next pulse.
    savedScale = Vec2(Owner().LocalScale());
}

// Runs one pulse while the trigger is set. effectAmount climbs from 0 to 1 at effectSpeed per
// second, so the pulse lasts about 1 / effectSpeed seconds; the element grows in the first half
// and shrinks in the second. With effectSpeed 2 and scaleAmount 0.4 it grows for a quarter of a
// second, by about 0.1, and then returns.
void UI_WeaponUpgradeAnim::Update() {
    if (!isStartUpdateEffect) return;
    Object& element = rectTransform->Owner();
    if (effectAmount < 1) {
        effectAmount += Time::Delta() * effectSpeed;
        const Vec2 scale(element.LocalScale());
        const Vec2 step(Time::Delta() * scaleAmount);
        if (effectAmount < kHalfway) {
            element.SetLocalScale({scale + step, 1});
        } else if (scale.x > savedScale.x) {
            // Only x is compared, and before the step is taken, so the last step may end slightly
            // under the resting scale. The exact value is put back when the pulse closes.
            element.SetLocalScale({scale - step, 1});
        }
    } else {
        // Cleared before the call to MaterialEffect below, so the closing frame writes 0 to the
        // materials and the next pulse starts from the beginning.
        effectAmount = 0;
        element.SetLocalScale({savedScale, 1});
        isStartUpdateEffect = false;
    }
    MaterialEffect(effectAmount);
}

void UI_WeaponUpgradeAnim::MaterialEffect(float value) {
    for (const Handle<Image>& image : objectsForMaterialAnimate) image->SetMaterialFloat("_EffectAmount", value);
}

void ArsenalWeaponWindow::Describe(TypeBuilder<ArsenalWeaponWindow>& type) {
    using Self = ArsenalWeaponWindow;
    // SelectedModuleIndex works both ways: reading gives the module's index, and writing goes
    // through SelectModule, so a choice made by binding rebinds the window like a press does.
    // IsPremium asks for the rifle's own price, not the price of the step on offer. The money
    // button is hidden only when the body is ready for its upgrade and that step has no money
    // price. BuyModuleLocked and UpgradeLocked share one handler.
    type.Base<UIWindow>()
        .Field("_viewModel", &Self::_viewModel)
        .Field("_upgradeParticle", &Self::_upgradeParticle)
        .Field("_upgradePulse", &Self::_upgradePulse)
        .Bindable(
            "SelectedModuleIndex", [](Self& self) { return static_cast<int>(self._selectedModule); },
            &Self::SelectModule)
        .Bindable("IsModuleSelected",
                  [](Self& self, int index) { return index == static_cast<int>(self._selectedModule); })
        .Bindable("BuyModuleAvailable", &Self::BuyModuleAvailable)
        .Bindable("IsCardsPrice", [](Self& self) { return self._upgradeMoneyPrice.Currency == ECurrency::CardsWeapon; })
        .Bindable("IsPremium", [](Self& self) { return self.WeaponInfo().Price().Currency == ECurrency::MoneyHard; })
        .Bindable("UpgradeMoneyPrice", [](Self& self) { return self._upgradeMoneyPrice.Amount; })
        .Bindable("ResourceType", [](Self& self) { return UIInfo::Current().GetResourceIcon(self.ShownCurrency()); })
        .Bindable("TierCardsCount",
                  [](Self& self) { return Game::ProfileCache().Arsenal().ComputeCardsForTier(self.WeaponInfo().Tier); })
        .Bindable("CanPayUpgradePrice", &Self::CanPayUpgradePrice)
        .Bindable("IsLockByPrice", [](Self& self) { return self.UpgradeBodyLockedBy() == EProductLockedBy::Price; })
        .Bindable("UpgradeBodyLockedBy", &Self::UpgradeBodyLockedBy)
        .Bindable("CurrentAction", &Self::CurrentAction)
        .Bindable("IsTeamVersion", [](Self&) { return true; })
        .Bindable("ShowButtonBuyByMoney",
                  [](Self& self) { return !self.BodyReadyUpgrade() || self._upgradeMoneyPrice.Amount != 0; })
        .Bindable("ShowButtonBuyByCards",
                  [](Self& self) { return !self._weaponItem.Data().IsBought() || self.BodyReadyUpgrade(); })
        .Bindable("IsCoreGame", &Self::_isCoreGame)
        .Callable("SelectModule", &Self::SelectModule)
        .Callable("SelectNextQualityLevel", &Self::SelectNextQualityLevel)
        .Callable("BuyModule", &Self::BuyModule)
        .Callable("BuyModuleLocked", &Self::UpgradeLocked)
        .Callable("Upgrade", &Self::Upgrade)
        .Callable("UpgradeCards", &Self::UpgradeCards)
        .Callable("UpgradeLocked", &Self::UpgradeLocked);
}

void ArsenalWeaponWindow::Show(bool fromHistory) {
    // Opened without data, the window takes the equipped weapon and counts as inside a battle when
    // there is no lobby view.
    const Data data = HistoryData().ValueOr(Data{EquippedWeapon(), !GameView::Meta()});
    _weaponItem = data.Weapon;
    _isCoreGame = data.IsCoreGame;
    // The history may hold a copy from before a purchase, so only its index is used and the rifle
    // is read again from the profile.
    _weaponItem = Game::ProfileCache().Arsenal().GetWeaponItem(_weaponItem.Index());
    _viewModel->ResetModel();
    // Inside a battle nothing is reframed: this engine draws every canvas flat over the screen, with no world camera
    // for a battle to set to 33.3 degrees, and the rifle stands at its own size in metres before its stage's own
    // camera, alike in the lobby and in a battle, where a scale of 600 would only fill that camera with one part.
    // The lesson on upgrades has nothing to point at on a rifle that is not the player's.
    if (auto* lesson = Owner().GetInChildren<pve::WindowTutorSequencer>(true))
        lesson->SetEnabled(_weaponItem.Data().IsBought());
    _selectedModule = EWeaponModule::Trigger;
    UIWindow::Show(fromHistory);
    // Hide drops the same two replies. The two lists must stay alike, or a hidden window would go
    // on receiving one of them.
    for (const auto reply : {EProfileApiMessage::Validate, EProfileApiMessage::BuyWeapon})
        Game::ProfileDistributor().Subscribe(reply, this, &ArsenalWeaponWindow::OnProfileReply);
    _viewModel->ResetWeapon3DRotation();
    WindowRebindAll();
}

void ArsenalWeaponWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    for (const auto reply : {EProfileApiMessage::Validate, EProfileApiMessage::BuyWeapon})
        Game::ProfileDistributor().Unsubscribe(reply, {this, &ArsenalWeaponWindow::OnProfileReply});
}

// The order matters: the rifle is refreshed first, the next step and its price are derived from
// it, and the base call comes last because the bindings read both.
void ArsenalWeaponWindow::MakeBindReadyAndRebindAll() {
    _weaponItem = Game::ProfileCache().Arsenal().GetWeaponItem(_weaponItem.Index());
    // Spawned and not awaited, so the price and the buttons do not wait for the 3D model to load.
    _viewModel->Spawn(_viewModel->SetItemWithModel(_weaponItem));
    OfferNextStep();
    UIWindow::MakeBindReadyAndRebindAll();
}

// Sets the next rifle for the bars and the price for the button in the same branch, so that both
// describe one step. A rifle not yet bought is offered at its own price, a maxed one gets itself
// as the next and an empty price, a locked module leads to the next body level, and otherwise the
// selected module goes up.
void ArsenalWeaponWindow::OfferNextStep() {
    if (!_weaponItem.Data().IsBought()) {
        _upgradeMoneyPrice = WeaponInfo().Price();
    } else if (_weaponItem.IsMaxed()) {
        _viewModel->SetNextItem(_weaponItem);
        _upgradeMoneyPrice = {};
    } else if (IsSelectedLocked()) {
        WeaponItem next = _weaponItem;
        const int body = _weaponItem.Data().BodyLevel();
        // With body level 1 and a highest level of 3 the bars lead to level 2; std::min keeps the
        // previewed level from passing the highest.
        next.SetModuleLevel(EWeaponModule::Body,
                            std::min(body + 1, int{WeaponInfo().GetMaxModuleLevel(EWeaponModule::Body)}));
        _viewModel->SetNextItem(next);
        _upgradeMoneyPrice = WeaponInfo().BodyLevels()[body + 1].Price;
    } else {
        _viewModel->SetUpgradeToNextItem(_selectedModule);
        _upgradeMoneyPrice = _weaponItem.CalculateUpgradePrice(GDInfo::Current(), _selectedModule);
    }
}

// While some module is below its maximum, the icon follows the selected module's next level: a
// module at level 1 takes the currency of entry 2. When all are at their maximum, it follows the
// price that OfferNextStep stored.
EResource ArsenalWeaponWindow::ShownCurrency() const {
    if (_weaponItem.IsAllModulesUpgradedToMax()) return _upgradeMoneyPrice.Curr();
    return WeaponInfo().ModuleLevels()[_weaponItem.GetModuleLevel(_selectedModule) + 1].Price.Curr();
}

// The first reason that applies wins, so level is named before rank when both hold the body back.
// Price is also the answer when nothing else stands in the way; it does not mean that the player
// cannot pay, which CanPayUpgradePrice tells.
ArsenalWeaponWindow::EProductLockedBy ArsenalWeaponWindow::UpgradeBodyLockedBy() const {
    if (_weaponItem.IsMaxed() || _weaponItem.IsModuleMaxed(_selectedModule)) return EProductLockedBy::MaxedWeapon;
    if (_weaponItem.IsAllModulesUpgradedToLock()) {
        if (_viewModel->LevelLocked()) return EProductLockedBy::Level;
        return _viewModel->RankLocked() ? EProductLockedBy::Rank : EProductLockedBy::Price;
    }
    // Reached while some module is still short of its lock: a selected module that is locked then
    // reports Quality.
    return IsSelectedLocked() ? EProductLockedBy::Quality : EProductLockedBy::Price;
}

// Picks the button's state, with the maxed case first because no further step exists to be priced.
ArsenalWeaponWindow::EProductAction ArsenalWeaponWindow::CurrentAction() const {
    if (_weaponItem.IsMaxed() || _weaponItem.IsModuleMaxed(_selectedModule)) return EProductAction::Maxed;
    // None means that the step can be paid for and is open to the player, but is a body upgrade
    // and not a purchase of the selected module; BodyReadyUpgrade covers that offer.
    if (IsSelectedLocked())
        return !CanPayUpgradePrice() || IsAccessLocked() ? EProductAction::UpgradeLock : EProductAction::None;
    // A body level that the player's level or rank does not open yet is shown locked, with what opens it: offered for
    // sale, it took the press and the service refused it without a word.
    if (_selectedModule == EWeaponModule::Body && _weaponItem.Data().IsBought() && IsAccessLocked())
        return EProductAction::UpgradeLock;
    return CanPayUpgradePrice() ? EProductAction::Buy : EProductAction::BuyLock;
}

// Price plays no part here: the upgrade is offered to a player who cannot afford it, and Upgrade
// then shows what is lacking.
bool ArsenalWeaponWindow::BodyReadyUpgrade() const {
    return !_weaponItem.IsBodyMaxed() && IsSelectedLocked() && !IsAccessLocked();
}

// Answers for the module the screen asks about, not for the selected one, so each module's button
// can carry its own hint.
bool ArsenalWeaponWindow::BuyModuleAvailable(int module) const {
    // Compared with the level before the purchase: a module at level 2 is still suggested, one at
    // level 3 is not.
    constexpr int kLastSuggestedLevel = 2;
    const auto kind = static_cast<EWeaponModule>(module);
    return !_weaponItem.IsBodyMaxed() && _weaponItem.GetModuleLevel(kind) <= kLastSuggestedLevel &&
           CanPayForWeapon(_weaponItem.CalculateUpgradePrice(GDInfo::Current(), kind), _weaponItem.Type());
}

void ArsenalWeaponWindow::SelectModule(int moduleIndex) {
    // The index is cast as it stands, so the screen has to pass a value of EWeaponModule.
    _selectedModule = static_cast<EWeaponModule>(moduleIndex);
    WindowRebindAll();
}

// Changes only a copy of the shown rifle and hands it over as the next one; nothing is bought. At
// body level 1, a step of 1 previews level 2, and a step of 2 gives min(3, 2), again level 2.
void ArsenalWeaponWindow::SelectNextQualityLevel(int level) {
    constexpr int kHighestPreviewedBody = 2;
    WeaponItem next = _viewModel->WeaponItem();
    next.SetModuleLevel(EWeaponModule::Body,
                        static_cast<uint8_t>(std::min(next.Data().BodyLevel() + level, kHighestPreviewedBody)));
    // The body is left out of this list on purpose of the preview: resetting it too would erase
    // the level set just above.
    for (const EWeaponModule module : {EWeaponModule::Scope, EWeaponModule::Trigger, EWeaponModule::Barrel,
                                       EWeaponModule::Magazine, EWeaponModule::Stock})
        next.SetModuleLevel(module, 0);
    _viewModel->SetNextItem(next);
    WindowRebindAll();
}

Task<> ArsenalWeaponWindow::BuyModule() {
    // Tested before the price, so a press during a pending purchase does not open the message
    // about money either.
    if (!_gate.IsOpen()) co_return;
    if (!CanPayForWeapon(_upgradeMoneyPrice, _weaponItem.Type())) co_return ShowNotEnoughMoney(_upgradeMoneyPrice);
    co_await BuyLevel("arsenal_buy_module", _selectedModule, _upgradeMoneyPrice, false);
}

Task<> ArsenalWeaponWindow::Upgrade() {
    if (!_gate.IsOpen()) co_return;
    if (!CanPayForWeapon(_upgradeMoneyPrice, _weaponItem.Type())) co_return ShowNotEnoughMoney(_upgradeMoneyPrice);
    if (_weaponItem.IsBodyMaxed()) co_return;
    co_await BuyLevel("arsenal_upgrade_weapon", EWeaponModule::Body, _upgradeMoneyPrice, false);
}

Task<> ArsenalWeaponWindow::UpgradeCards() {
    if (!_gate.IsOpen() || !_weaponItem.Data().IsBought()) co_return;
    // The price in cards comes from the view model because _upgradeMoneyPrice holds the step
    // chosen by OfferNextStep, which may be a module. The request itself carries only the useCards
    // flag; this price serves the check and the report.
    const Price price = _viewModel->CardsStarUpPrice();
    if (!CanPayForWeapon(price, _weaponItem.Type())) co_return ShowNotEnoughMoney(price);
    if (_weaponItem.IsBodyMaxed()) co_return;
    co_await BuyLevel("arsenal_buy_module_card", EWeaponModule::Body, price, true);
}

// Shared by the three purchases. The purchase id and the price are taken by value, since a
// coroutine's reference parameters could dangle once it has been suspended for the reply.
Task<> ArsenalWeaponWindow::BuyLevel(std::string purchaseId, EWeaponModule module, Price price, bool useCards) {
    // Kept before the wait, because a rebind in the meantime replaces _weaponItem.
    const EntityType weapon = _weaponItem.Type();
    // The report names the level bought and its price: read again after the upgrade, they were the next level's.
    const int level = _weaponItem.GetModuleLevel(module) + 1;
    if (co_await _gate.Pass(Game::ProfileApi().UpgradeWeaponModule(weapon, static_cast<uint8_t>(module), useCards))) {
        // Only on success: played for a refused body upgrade too, the effect and its sound told the player of a level
        // that he did not get.
        PlayUpgradeEffect();
        ReportUpgrade(purchaseId, price, weapon, EnumName(module), static_cast<int>(module), level);
    }
    // Runs after a refusal as well, so the window again shows what the profile holds.
    WindowRebindAll();
}

void ArsenalWeaponWindow::UpgradeLocked() {
    // Any other lock is left without a message here; the pending-purchase test keeps the message
    // from appearing over a purchase under way.
    if (_gate.IsOpen() && UpgradeBodyLockedBy() == EProductLockedBy::Price) ShowNotEnoughMoney(_upgradeMoneyPrice);
}

void ArsenalWeaponWindow::PlayUpgradeEffect() {
    _viewModel->OnUpgradeSound.PlayOneShot(this);
    // Sets the trigger only. A pulse still running carries on from where it is and does not start
    // over.
    if (_upgradePulse) _upgradePulse->isStartUpdateEffect = true;
    if (!_upgradeParticle) return;
    // Off and on again, so that an effect left active by the last upgrade plays from its start.
    _upgradeParticle->SetActive(false);
    _upgradeParticle->SetActive(true);
}

void ArsenalTempWeaponWindow::Describe(TypeBuilder<ArsenalTempWeaponWindow>& type) {
    using Self = ArsenalTempWeaponWindow;
    // ShowsUsesLeft is false for an offer, which has no uses running yet, and for a loan being
    // discarded. CanGoToArsenal follows the lobby view, since inside a battle there is no arsenal
    // window to open.
    type.Base<UIWindow>()
        .Field("_weaponView", &Self::_weaponView)
        .Bindable("State", &Self::_windowState)
        .Bindable("IsWindowState", [](Self& self, WindowState state) { return state == self._windowState; })
        .Bindable("IsOffered", &Self::_offered)
        .Bindable("ShowsUsesLeft",
                  [](Self& self) { return !self._offered && self._windowState != WindowState::Discard; })
        .Bindable("OfferedUses", [](Self&) { return OfferedUses(); })
        .Bindable("GrantedCount",
                  [](Self& self, const std::string& pattern) {
                      return FormatParams(pattern, {int{self._tempWeapon.UseCount()}});
                  })
        .Bindable("IsCanProlong", &Self::IsCanProlong)
        .Bindable("ProlongPrice", [](Self& self) { return PriceParams(self.ProlongCost()); })
        .Bindable("CanGoToArsenal", [](Self&) { return static_cast<bool>(GameView::Meta()); })
        .Callable("ProlongAndEquipTempWeapon", &Self::ProlongAndEquipTempWeapon)
        .Callable("GoToArsenal", &Self::GoToArsenal);
}

void ArsenalTempWeaponWindow::Show(bool fromHistory) {
    // Unlike the upgrade window, this one has no fallback: whoever opens it must supply its data.
    const Data& data = HistoryData().As<Data>();
    _windowState = data.State;
    _tempWeapon = data.Weapon;
    _offered = data.Offered;
    MakeBindUnready();
    UIWindow::Show(fromHistory);
    WindowRebindAll();
}

void ArsenalTempWeaponWindow::Hide(bool toHistory) {
    MakeBindUnready();
    UIWindow::Hide(toHistory);
}

void ArsenalTempWeaponWindow::MakeBindReadyAndRebindAll() {
    UIWindow::MakeBindReadyAndRebindAll();
    // Spawned on the panel and not on the window, so the loading task belongs to the object it
    // fills.
    _weaponView->Spawn(SetUpPanel());
}

Task<> ArsenalTempWeaponWindow::SetUpPanel() {
    // A local handle stays in the coroutine's own frame, so after the wait it can be tested
    // without touching the window, which may be gone by then.
    const Handle<WeaponViewModel> view = _weaponView;
    co_await view->SetItemWithModel(_tempWeapon.Weapon);
    if (view) view->ResetWeapon3DRotation();
}

bool ArsenalTempWeaponWindow::IsCanProlong() const {
    // With a maximum of 2, a loan prolonged 0 or 1 times can go on and one prolonged twice cannot,
    // whatever the player can pay.
    return _tempWeapon.ProlongCount < TempWeaponRules().MaxProlongCount &&
           CanPayForWeapon(ProlongCost(), _tempWeapon.Weapon.Type());
}

Task<> ArsenalTempWeaponWindow::ProlongAndEquipTempWeapon() {
    if (!_gate.IsOpen()) co_return;
    const bool prolonged = co_await _gate.Pass(
        Game::ProfileApi().ProlongTempWeapon(_tempWeapon.Weapon.Type(), _tempWeapon.ProlongCount, true));
    const PlayerProfile& profile = Game::ProfileCache();
    // The loan is read below through the equipped weapon's index, which names a loan only while a
    // temporary weapon is equipped. Otherwise the window keeps what it shows.
    if (!prolonged || !profile.Characters().IsTemporaryWeaponEquipped()) co_return;
    _tempWeapon = profile.Arsenal().GetTempWeapon(profile.Characters().EquippedWeaponIndex);
    _windowState = WindowState::Received;
    // The loan is now held and no longer offered, so the uses left appear and GoToArsenal opens on
    // this very loan.
    _offered = false;
    WindowRebindAll();
}

void ArsenalTempWeaponWindow::GoToArsenal() {
    const Handle<MetaGameView> lobby = GameView::Meta();
    if (!lobby) return;
    // An offered loan is not in the arsenal until it is granted. The arsenal opens on the loan of that rifle that the
    // player holds, if any, or else on the rifle's own card, with its price or its lock, and no loan's buttons.
    WeaponItem shown = _tempWeapon.Weapon;
    if (_offered) {
        const ArsenalStore& arsenal = Game::ProfileCache().Arsenal();
        const std::optional<TempWeapon> held = arsenal.TryGetTempWeapon(shown.Type());
        shown = held ? held->Weapon : arsenal.GetWeaponItem(shown.Index());
    }
    lobby->ArsenalWindow().Open(ArsenalWindow::DataFor(shown), EOpenType::Replace);
}

void ArsenalPreviewWindow::Describe(TypeBuilder<ArsenalPreviewWindow>& type) {
    type.Base<UIWindow>()
        .Field("_viewModel", &ArsenalPreviewWindow::_viewModel)
        .Bindable("IsBuffInfo", &ArsenalPreviewWindow::_isBuffInfo);
}

void ArsenalPreviewWindow::Show(bool fromHistory) {
    const Data& data = HistoryData().As<Data>();
    _weaponItem = data.Weapon;
    _isBuffInfo = data.IsBuffInfo;
    UIWindow::Show(fromHistory);
    Spawn(ShowWeapon());
}

// The bindings are made ready last, after the rifle and its model are in place and the rotation is
// reset.
Task<> ArsenalPreviewWindow::ShowWeapon() {
    co_await _viewModel->SetItemWithModel(_weaponItem);
    _viewModel->ResetWeapon3DRotation();
    MakeBindReadyAndRebindAll();
}

}  // namespace lobby_ui
