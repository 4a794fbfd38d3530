#include "lobby_ui/arsenal/weapon_tab.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/purchases.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {
namespace {

/// The player's choice of filters in this run, if any.
struct ChosenWeaponFilters {
    std::optional<WeaponFilters> Value;
};

constexpr uint8_t Bit(WeaponFilters filter) {
    return static_cast<uint8_t>(filter);
}

}  // namespace

std::vector<WeaponItem> ListedWeapons(bool hideUnshown) {
    std::vector<WeaponItem> weapons = Game::ProfileCache().Arsenal().GetAllWeapons(true);
    std::erase_if(weapons, [hideUnshown](WeaponItem weapon) {
        return !weapon.Exists() || (hideUnshown && weapon.Data().Cards() == 0 && weapon.Info()->DontShowInArsenal);
    });
    const auto& order = GDInfo::Current().Weapons().Types();
    const auto place = [&](WeaponItem weapon) {
        return std::pair(std::find(order.begin(), order.end(), weapon.Type().Info()) - order.begin(), !weapon.IsTemp());
    };
    std::stable_sort(weapons.begin(), weapons.end(), [&](WeaponItem a, WeaponItem b) { return place(a) < place(b); });
    return weapons;
}

bool MatchesWeaponFilters(WeaponItem weapon, WeaponFilters filters) {
    using enum WeaponFilters;
    const auto passes = [&](WeaponFilters first, bool isFirst, WeaponFilters second, bool isSecond) {
        const bool wantsFirst = Bit(filters) & Bit(first), wantsSecond = Bit(filters) & Bit(second);
        return (!wantsFirst && !wantsSecond) || (wantsFirst && isFirst) || (wantsSecond && isSecond);
    };
    const ShootTypeInfo& info = *weapon.Info();
    const int tiersAhead = static_cast<int>(GDInfo::Current().Weapons().GetWeaponAccessTier(info)) -
                           static_cast<int>(Game::ProfileCache().Stats().Tier());
    const ECurrency currency = info.Price().Currency;
    return passes(Actual, tiersAhead == 0 || tiersAhead == 1, Available, weapon.Data().IsBought()) &&
           passes(SemiAutomatic, !info.IsBolt(), NonAutomatic, info.IsBolt()) &&
           passes(Silver, currency == ECurrency::MoneySoft, Gold, currency == ECurrency::MoneyHard);
}

void ArsenalWindow_WeaponTab::Describe(TypeBuilder<ArsenalWindow_WeaponTab>& type) {
    using Self = ArsenalWindow_WeaponTab;
    type.Base<APropertyBindableBehaviour>()
        .Field("_viewModel", &Self::_viewModel)
        .Field("_weaponsScrollRect", &Self::_weaponsScrollRect)
        .Field("_dropdownFilters", &Self::_dropdownFilters)
        .Bindable("Weapons", &Self::Weapons)
        .Bindable("IsFiltered", [](Self&) { return Bit(ActiveFilters()) != 0; })
        .Bindable("InHandName", [](Self&) { return NameOf(EquippedWeapon().Type()); })
        .Bindable("WeaponsLeftArrowActive", [](Self& self) { return self._weapons.HasLeft(); })
        .Bindable("WeaponsRightArrowActive", [](Self& self) { return self._weapons.HasRight(); })
        .Callable("MoveLeftButton", [](Self& self) { self.OnSelectWeapon(self._weapons.Beside(-1)); })
        .Callable("MoveRightButton", [](Self& self) { self.OnSelectWeapon(self._weapons.Beside(1)); })
        .Callable("ShowFiltersDropdown", &Self::ShowFiltersDropdown);
}

WeaponFilters ArsenalWindow_WeaponTab::ActiveFilters() {
    return Service<ChosenWeaponFilters>().Value.value_or(GDInfo::Current().ProfileFreshData().DefaultWeaponFilters);
}

void ArsenalWindow_WeaponTab::SetFilters(uint8_t value) {
    Service<ChosenWeaponFilters>().Value = static_cast<WeaponFilters>(value);
}

void ArsenalWindow_WeaponTab::OnEnable() {
    ProfileClientDistributor& replies = Game::ProfileDistributor();
    replies.Subscribe(EProfileApiMessage::EquipWeapon, this, &ArsenalWindow_WeaponTab::OnEquippedOrBought);
    replies.Subscribe(EProfileApiMessage::BuyWeapon, this, &ArsenalWindow_WeaponTab::OnEquippedOrBought);
    replies.Subscribe(EProfileApiMessage::ProlongTempWeapon, this, &ArsenalWindow_WeaponTab::OnProlonged);
}

void ArsenalWindow_WeaponTab::OnDisable() {
    ProfileClientDistributor& replies = Game::ProfileDistributor();
    replies.Unsubscribe(EProfileApiMessage::EquipWeapon, {this, &ArsenalWindow_WeaponTab::OnEquippedOrBought});
    replies.Unsubscribe(EProfileApiMessage::BuyWeapon, {this, &ArsenalWindow_WeaponTab::OnEquippedOrBought});
    replies.Unsubscribe(EProfileApiMessage::ProlongTempWeapon, {this, &ArsenalWindow_WeaponTab::OnProlonged});
}

void ArsenalWindow_WeaponTab::OnEquippedOrBought(EMessageStatus status) {
    _weapons.Selected = EquippedWeapon();
    OnProlonged(status);
}

void ArsenalWindow_WeaponTab::OnProlonged(EMessageStatus) {
    Owner().GetInParent<UIWindow>()->WindowRebindAll();
}

void ArsenalWindow_WeaponTab::MakeBindReadyAndRebindAll() {
    _weapons.Items = ListedWeapons();
    std::erase_if(_weapons.Items, [](WeaponItem weapon) { return !MatchesWeaponFilters(weapon, ActiveFilters()); });
    if (_weapons.Items.empty()) _weapons.Items.push_back(EquippedWeapon());
    _weapons.Selected = WeaponViewModel::GetArsenalItem(_weapons.Selected);
    APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    UpdateSelected();
}

Collection ArsenalWindow_WeaponTab::Weapons() {
    return Collection::Of<WeaponViewModel>(_weapons.Items, [this](WeaponViewModel& card, WeaponItem weapon) {
        card.IsSelected = weapon == _weapons.Selected;
        card.OnSelectAction = {this, &ArsenalWindow_WeaponTab::OnSelectWeapon};
        card.SetItem(weapon);
        card.SetNextItem(EquippedWeapon());
    });
}

void ArsenalWindow_WeaponTab::OnSelectWeapon(WeaponItem item) {
    _weapons.Selected = item;
    RebindAll({"Weapons"});
    UpdateSelected();
}

void ArsenalWindow_WeaponTab::UpdateSelected() {
    if (_viewModel->Type() != _weapons.Selected.Type()) {
        _viewModel->ResetModel();
        _viewModel->ResetWeapon3DRotation();
    }
    _viewModel->Spawn(_viewModel->SetItemWithModel(_weapons.Selected));
    _viewModel->SetNextItem(EquippedWeapon());
    _weapons.MarkCards<WeaponViewModel>(*_weaponsScrollRect);
    Spawn(_weapons.Centre(_weaponsScrollRect));
}

void ArsenalWindow_WeaponTab::ShowFiltersDropdown() {
    _savedFilters = ActiveFilters();
    if (!_dropdownFilters) return;
    _dropdownFilters->Show({
        .OfferedFlags = Bit(WeaponFilters::Available) | Bit(WeaponFilters::Silver) | Bit(WeaponFilters::Gold),
        .Value = Bit(_savedFilters),
        .OnValueChanged = {this, [](uint8_t value) { SetFilters(value); }},
        .OnFilterApply = {this, &ArsenalWindow_WeaponTab::ApplyFilters},
        .GetWidgetData =
            [](uint8_t flag) {
                const auto [key, icon] = UIInfo::Current().GetWeaponFiltersWidgetData(static_cast<WeaponFilters>(flag));
                return std::pair(Game::LocalizerFunc(key), icon);
            },
    });
}

void ArsenalWindow_WeaponTab::ApplyFilters() {
    if (_savedFilters == ActiveFilters()) return;
    _weapons.Selected = EquippedWeapon();
    MakeBindReadyAndRebindAll();
}

}  // namespace lobby_ui
