/*
 * Fills the arsenal's rifle page: it sorts and filters the profile's weapons, hands them to a
 * bound row of cards and shows the chosen one in a large panel. MakeBindReadyAndRebindAll builds
 * the list, Weapons() passes it to its binder, and UpdateSelected marks the chosen card. The cards
 * may be filled later, so both coroutines wait on _isCollectionWasUpdated before they touch one.
 * The filters live in the prefs rather than in the tab, and the checks read them from there.
 * Replies to equipping, buying and prolonging are handled only between OnEnable and OnDisable.
 */
#include "lobby_ui/arsenal/weapon_tab.h"

#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/purchases.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {
namespace {

constexpr uint8_t Bit(WeaponFilters filter) {
    return static_cast<uint8_t>(filter);
}

/// A group whose flags are all clear passes every weapon; else the weapon passes one of the set flags.
bool PassesGroup(WeaponFilters first, bool isFirst, WeaponFilters second, bool isSecond) {
    const uint8_t filters = Bit(ArsenalWindow_WeaponTab::ActiveFilters());
    // With Silver alone a gold rifle is dropped, with Silver and Gold both kinds stay, and with
    // neither even one priced in a third currency passes.
    const bool wantsFirst = filters & Bit(first), wantsSecond = filters & Bit(second);
    return (!wantsFirst && !wantsSecond) || (wantsFirst && isFirst) || (wantsSecond && isSecond);
}

}  // namespace

std::vector<WeaponItem> ListedWeapons(bool hideUnshown) {
    std::vector<WeaponItem> weapons = Game::ProfileCache().Arsenal().GetAllWeapons(true);
    // A missing weapon is dropped before Info() is read. One marked DontShowInArsenal goes only
    // while it has no cards and the caller wants such weapons hidden, so a single card is enough
    // to list it.
    std::erase_if(weapons, [hideUnshown](WeaponItem weapon) {
        return !weapon.Exists() || (hideUnshown && weapon.Data().Cards() == 0 && weapon.Info()->DontShowInArsenal);
    });
    const auto& order = GDInfo::Current().Weapons().Types();
    // The key is the type's position in the design data, then false for a lent weapon, and false
    // sorts first. The fifth type gives (4, false) for the lent twin and (4, true) for the
    // permanent one. A type missing from the order gets the position past the end and lands last.
    const auto place = [&](WeaponItem weapon) {
        return std::pair(std::find(order.begin(), order.end(), weapon.Type().Info()) - order.begin(), !weapon.IsTemp());
    };
    std::stable_sort(weapons.begin(), weapons.end(), [&](WeaponItem a, WeaponItem b) { return place(a) < place(b); });
    return weapons;
}

void ArsenalWindow_WeaponTab::Describe(TypeBuilder<ArsenalWindow_WeaponTab>& type) {
    using Self = ArsenalWindow_WeaponTab;
    // OnSelectWeapon rebinds "Weapons" by this very name, so the two must change together. The
    // arrow buttons go through OnSelectWeapon, the same path as a choice made on a card.
    type.Base<APropertyBindableBehaviour>()
        .Field("_viewModel", &Self::_viewModel)
        .Field("_weaponsScrollRect", &Self::_weaponsScrollRect)
        .Field("_dropdownFilters", &Self::_dropdownFilters)
        .Bindable("Weapons", &Self::Weapons)
        .Bindable("WeaponsLeftArrowActive", [](Self& self) { return self._weapons.HasLeft(); })
        .Bindable("WeaponsRightArrowActive", [](Self& self) { return self._weapons.HasRight(); })
        .Callable("MoveLeftButton", [](Self& self) { self.OnSelectWeapon(self._weapons.Beside(-1)); })
        .Callable("MoveRightButton", [](Self& self) { self.OnSelectWeapon(self._weapons.Beside(1)); })
        .Callable("ShowFiltersDropdown", &Self::ShowFiltersDropdown);
}

WeaponFilters ArsenalWindow_WeaponTab::ActiveFilters() {
    const auto fallback = static_cast<int>(GDInfo::Current().ProfileFreshData().DefaultWeaponFilters);
    // Only the low eight bits of the stored number count, so 261 would read as 5.
    return static_cast<WeaponFilters>(static_cast<uint8_t>(Prefs::GetInt(WeaponTabPrefsFilterKey, fallback)));
}

void ArsenalWindow_WeaponTab::SetFilters(uint8_t value) {
    // The row does not change yet; that waits for the next MakeBindReadyAndRebindAll.
    Prefs::SetInt(WeaponTabPrefsFilterKey, value);
}

bool ArsenalWindow_WeaponTab::MatchWithMainFilter(WeaponItem weapon, const ShootTypeInfo& info) {
    // The casts give a signed difference. For a player at tier 3, weapons of tiers 3 and 4 give 0
    // and 1 and count as Actual, while tier 5 gives 2 and tier 2 gives -1, and these do not.
    const int tiersAhead = static_cast<int>(GDInfo::Current().Weapons().GetWeaponAccessTier(info)) -
                           static_cast<int>(Game::ProfileCache().Stats().Tier());
    return PassesGroup(WeaponFilters::Actual, tiersAhead == 0 || tiersAhead == 1, WeaponFilters::Available,
                       weapon.Data().IsBought());
}

bool ArsenalWindow_WeaponTab::MatchWithMoneyFilter(const ShootTypeInfo& info) {
    const ECurrency currency = info.Price().Currency;
    return PassesGroup(WeaponFilters::Silver, currency == ECurrency::MoneySoft, WeaponFilters::Gold,
                       currency == ECurrency::MoneyHard);
}

bool ArsenalWindow_WeaponTab::MatchWithWeaponTypeFilter(const ShootTypeInfo& info) {
    return PassesGroup(WeaponFilters::SemiAutomatic, !info.IsBolt(), WeaponFilters::NonAutomatic, info.IsBolt());
}

std::vector<WeaponItem> ArsenalWindow_WeaponTab::SelectFromFilters(std::vector<WeaponItem> weapons) {
    // With no flag set each group would pass every weapon, so the checks can be skipped.
    if (Bit(ActiveFilters()) == 0) return weapons;
    std::erase_if(weapons, [](WeaponItem weapon) {
        const ShootTypeInfo& info = *weapon.Info();
        // One failed group is enough to drop the weapon.
        return !MatchWithMainFilter(weapon, info) || !MatchWithMoneyFilter(info) || !MatchWithWeaponTypeFilter(info);
    });
    return weapons;
}

std::pair<std::string, Sprite> ArsenalWindow_WeaponTab::GetFilterWidgetData(uint8_t value) {
    const auto [key, icon] = UIInfo::Current().GetWeaponFiltersWidgetData(static_cast<WeaponFilters>(value));
    return {Game::LocalizerFunc(key), icon};
}

void ArsenalWindow_WeaponTab::Awake() {
    // The flag is static, so all tabs of a run share it. The first tab gets false from exchange
    // and goes on to delete the key; later ones get true and keep the player's filters.
    if (std::exchange(_firstAwake, true)) return;
    Prefs::DeleteKey(WeaponTabPrefsFilterKey);
}

void ArsenalWindow_WeaponTab::OnEnable() {
    ProfileClientDistributor& replies = Game::ProfileDistributor();
    replies.Subscribe(EProfileApiMessage::EquipWeapon, this, &ArsenalWindow_WeaponTab::OnEquippedOrBought);
    replies.Subscribe(EProfileApiMessage::BuyWeapon, this, &ArsenalWindow_WeaponTab::OnEquippedOrBought);
    replies.Subscribe(EProfileApiMessage::ProlongTempWeapon, this, &ArsenalWindow_WeaponTab::OnProlonged);
}

void ArsenalWindow_WeaponTab::OnDisable() {
    ProfileClientDistributor& replies = Game::ProfileDistributor();
    // Each pair of object and method has to match the one given in OnEnable, so a change to one
    // list needs the same change in the other.
    replies.Unsubscribe(EProfileApiMessage::EquipWeapon, {this, &ArsenalWindow_WeaponTab::OnEquippedOrBought});
    replies.Unsubscribe(EProfileApiMessage::BuyWeapon, {this, &ArsenalWindow_WeaponTab::OnEquippedOrBought});
    replies.Unsubscribe(EProfileApiMessage::ProlongTempWeapon, {this, &ArsenalWindow_WeaponTab::OnProlonged});
}

void ArsenalWindow_WeaponTab::OnEquippedOrBought(EMessageStatus status) {
    // The choice is set before the rebind, because the refresh reads it.
    _weapons.Selected = EquippedWeapon();
    OnProlonged(status);
}

void ArsenalWindow_WeaponTab::OnProlonged(EMessageStatus) {
    Owner().GetInParent<UIWindow>()->WindowRebindAll();
}

void ArsenalWindow_WeaponTab::MakeBindReadyAndRebindAll() {
    // The list is made before the rebind, so that the arrows read it whichever binder comes first.
    _weapons.Items = SelectFromFilters(ListedWeapons());
    // The filters may leave nothing. The weapon in hand then stands in, even if it fails them, so
    // the row has at least one card.
    if (_weapons.Items.empty()) _weapons.Items.push_back(EquippedWeapon());
    APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    Spawn(UpdateSelected());
}

Collection ArsenalWindow_WeaponTab::Weapons() {
    // Raised before the binder gets the list and lowered by the last callback below. The old
    // handles are dropped here so that WeaponsButtons() collects the new cards afterwards.
    _isCollectionWasUpdated = true;
    _weaponsButtons.clear();
    return Collection::Of<WeaponViewModel>(
        _weapons.Items, [this](WeaponViewModel& card, WeaponItem weapon) { SetupWeaponViewModel(card, weapon); }, {},
        {this, [this](CollectionBinder&) { _isCollectionWasUpdated = false; }});
}

void ArsenalWindow_WeaponTab::SetupWeaponViewModel(WeaponViewModel& card, WeaponItem weapon) {
    card.SetItem(weapon, false, WeaponViewModel::kStoredUseCount);
    card.SetNextItem(EquippedWeapon());
    card.OnSelectAction = {this, &ArsenalWindow_WeaponTab::OnSelectWeapon};
}

const std::vector<Handle<WeaponViewModel>>& ArsenalWindow_WeaponTab::WeaponsButtons() {
    // A filled list is reused until Weapons() clears it. An empty one is not kept as an answer:
    // the next call searches again.
    if (!_weaponsButtons.empty() || !_weaponsScrollRect) return _weaponsButtons;
    if (!_weaponsScrollRect->Content()) return _weaponsButtons;
    Object& content = _weaponsScrollRect->Content()->Owner();
    for (int i = 0; i < content.ChildCount(); ++i) {
        // Children that are not cards are skipped, so an index in this list counts cards, not
        // children.
        if (auto* card = content.Child(i).Get<WeaponViewModel>()) _weaponsButtons.emplace_back(*card);
    }
    return _weaponsButtons;
}

void ArsenalWindow_WeaponTab::OnSelectWeapon(WeaponItem item) {
    // The choice is stored first, since the card marks, the panel and the centring all follow it.
    _weapons.Selected = item;
    RebindAll({"Weapons"});
    Spawn(UpdateSelected());
    Spawn(SetCentringTarget(false));
}

Task<> ArsenalWindow_WeaponTab::UpdateSelected() {
    _weapons.Selected = WeaponViewModel::GetArsenalItem(_weapons.Selected);
    // Remembered before SetItem replaces it, for the comparison at the end.
    const WeaponItem shown = _viewModel->WeaponItem();
    _viewModel->SetItem(_weapons.Selected, false, WeaponViewModel::kStoredUseCount);
    _viewModel->SetNextItem(EquippedWeapon());
    // The panel has its new item by now; only the marks on the row need the filled cards.
    co_await WaitWhile([this] { return _isCollectionWasUpdated; });
    for (const Handle<WeaponViewModel>& card : WeaponsButtons()) {
        if (card) card->UpdateSelected(_weapons.Selected);
    }
    // The same weapon keeps its model and rotation, for example when a rebind follows a prolonged
    // lease.
    if (shown == _weapons.Selected) co_return;
    co_await _viewModel->SetModel();
    _viewModel->ResetWeapon3DRotation();
}

Task<> ArsenalWindow_WeaponTab::SetCentringTarget(bool instant) {
    co_await WaitWhile([this] { return _isCollectionWasUpdated; });
    const std::vector<Handle<WeaponViewModel>>& cards = WeaponsButtons();
    // The choice is read after the wait, so a newer one wins. The third card gives index 2; a
    // weapon without a card gives -1, and the row stays where it is.
    const auto found = std::ranges::find_if(
        cards, [this](const Handle<WeaponViewModel>& card) { return card && card->WeaponItem() == _weapons.Selected; });
    const int index = found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
    if (!_weaponsScrollRect || index < 0) co_return;
    if (instant) {
        _weaponsScrollRect->SetCurrentSelectedItem(index);
    } else {
        _weaponsScrollRect->SetCenteringTarget(index);
    }
}

void ArsenalWindow_WeaponTab::ShowFiltersDropdown() {
    using enum WeaponFilters;
    // Taken before the dropdown opens, because its callback overwrites the stored filters and
    // ApplyFilters needs the old value to compare.
    _savedFilters = ActiveFilters();
    if (!_dropdownFilters) return;
    _dropdownFilters->Show(TypeOf<WeaponFilters>(), Bit(_savedFilters),
                           Bit(Actual) | Bit(SemiAutomatic) | Bit(NonAutomatic),
                           {this, [](uint8_t value) { SetFilters(value); }},
                           {this, &ArsenalWindow_WeaponTab::ApplyFilters}, &GetFilterWidgetData);
}

void ArsenalWindow_WeaponTab::ApplyFilters() {
    // Flags switched on and off again come out equal, and nothing is rebuilt. Otherwise the choice
    // returns to the weapon in hand, as the new filters may have hidden the old one.
    if (_savedFilters == ActiveFilters()) return;
    _weapons.Selected = EquippedWeapon();
    MakeBindReadyAndRebindAll();
}

}  // namespace lobby_ui
