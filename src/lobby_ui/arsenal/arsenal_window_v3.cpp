#include "lobby_ui/arsenal/arsenal_window_v3.h"

#include <numeric>

#include "engine/types/type_builder.h"
#include "lobby_ui/arsenal/weapon_tab.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {
namespace {

int GroupKeyOf(WeaponItem weapon) {
    return weapon.Info()->TierNumber() - 1;
}

std::string GroupName(int key) {
    // The loan group has a name of its own: keyed by the count of tier groups before it and read as a tier, it was
    // named after a tier whose rifles it does not hold (a player with tiers D to C saw his loans headed "B").
    if (key == ArsenalWindowV3::kTempGroupKey) return Game::LocalizerFunc("Arsenal/OnLoan");
    return ETierExt::ToNiceString(static_cast<ETier>(key + 1));
}

}  // namespace

void ArsenalWindowV3::Describe(TypeBuilder<ArsenalWindowV3>& type) {
    using Self = ArsenalWindowV3;
    type.Base<UIWindow>()
        .Field("_weaponsScrollRect", &Self::_weaponsScrollRect)
        .Field("_groupPrefab", &Self::_groupPrefab)
        .Field("_weaponViewModelPrefab", &Self::_weaponViewModelPrefab)
        .Field("_tiersButtonsContainer", &Self::_tiersButtonsContainer)
        .Field("_tierButtonPrefab", &Self::_tierButtonPrefab)
        .Bindable("IsSelectedGroup", &Self::IsSelectedGroup)
        .Bindable("Consumables_MedKit", [](Self&) { return Game::ProfileCache().Resources().ConsumableMedKit(); })
        .Bindable("Consumables_Ammo", [](Self&) { return Game::ProfileCache().Resources().ConsumableAmmoKit(); })
        .Bindable("Consumables_Drone", [](Self&) { return Game::ProfileCache().Resources().ConsumableDrone(); })
        .Callable("OpenEditScopeWindow", [](Self&) { MetaGameView::Current().EditScopeWindow.Open(); })
        .Callable("OpenEditorHudWindow", [](Self&) { MetaGameView::Current().EditHUDWindow.Open(); });
}

std::vector<ArsenalWindowV3::Group> ArsenalWindowV3::ExtractWeapons() {
    std::map<int, std::vector<WeaponItem>> byTier;
    for (const WeaponItem weapon : ListedWeapons(false)) byTier[GroupKeyOf(weapon)].push_back(weapon);
    Group lent{kTempGroupKey, {}};
    for (const auto& [slot, loan] : Game::ProfileCache().Arsenal().GetTempWeapons())
        lent.Weapons.push_back(loan.Weapon);
    std::vector<Group> groups;
    if (!lent.Weapons.empty()) groups.push_back(std::move(lent));
    for (auto& [key, weapons] : byTier) groups.push_back({key, std::move(weapons)});
    for (Group& group : groups) {
        if (group.Weapons.size() % 2 != 0) group.Weapons.push_back(WeaponItem());  // cards stand in pairs
    }
    return groups;
}

void ArsenalWindowV3::Show(bool fromHistory) {
    MakeBindUnready();
    _forceScrollAtGroup = fromHistory ? -1 : GroupKeyOf(HistoryData().ValueOr(EquippedWeapon()));
    UIWindow::Show(fromHistory);
    MakeBindReadyAndRebindAll();
    Game::ProfileDistributor().Subscribe(EProfileApiMessage::EquipWeapon, this, &ArsenalWindowV3::OnEquipped);
}

void ArsenalWindowV3::Hide(bool toHistory) {
    Game::ProfileDistributor().Unsubscribe(EProfileApiMessage::EquipWeapon, {this, &ArsenalWindowV3::OnEquipped});
    UIWindow::Hide(toHistory);
}

void ArsenalWindowV3::MakeBindReadyAndRebindAll() {
    UIWindow::MakeBindReadyAndRebindAll();
    Spawn(SetupWeapons());
}

Task<> ArsenalWindowV3::SetupWeapons() {
    _weaponsPerTier = ExtractWeapons();
    FillGroups();
    FillTierButtons();
    if (_forceScrollAtGroup < 0) co_return;
    co_await NextFrame();  // once the groups are laid out
    // The tier's group is found by its key: counted by place, a tier without rifles before it made the list stop on
    // the next tier's group, or past the end. Where every tier has rifles the two agree.
    const auto group = std::ranges::find(_weaponsPerTier, Group{std::exchange(_forceScrollAtGroup, -1), {}});
    if (group != _weaponsPerTier.end())
        _weaponsScrollRect->SetCurrentSelectedItem(static_cast<int>(group - _weaponsPerTier.begin()));
}

void ArsenalWindowV3::FillGroups() {
    Object* content = _weaponsScrollRect->Content() ? &_weaponsScrollRect->Content()->Owner() : nullptr;
    AnItemsPanel::RefillItems<BindableDataStore>(content, _groupPrefab, _weaponsPerTier,
                                                 [this](BindableDataStore& widget, const Group& group) {
                                                     SetupGroup(widget, group);
                                                     widget.MakeBindReadyAndRebindAll();
                                                 });
}

void ArsenalWindowV3::SetupGroup(BindableDataStore& widget, const Group& group) {
    widget.SetValue("Name", GroupName(group.Key));
    widget.SetValue("TierCards", Game::ProfileCache().Arsenal().ComputeCardsForTier(static_cast<ETier>(group.Key + 1)));
    AnItemsPanel::ResetItems<WeaponViewModel>(widget.ExposedObject(), _weaponViewModelPrefab, group.Weapons,
                                              &ArsenalWindowV3::SetupWeaponViewModel);
}

void ArsenalWindowV3::SetupWeaponViewModel(WeaponViewModel& card, WeaponItem weapon) {
    // The card that pairs an odd last one stands empty: set up with the empty item, each of its members would fail on
    // a rifle that does not exist.
    const bool blank = weapon.Type().IsNone();
    for (Object* part : card.Owner().Children()) part->SetActive(!blank);
    if (blank) return;
    card.SetItem(weapon, false, WeaponViewModel::kStoredUseCount);
    card.SetNextItem(EquippedWeapon());
}

void ArsenalWindowV3::FillTierButtons() {
    std::vector<int> indexes(_weaponsPerTier.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    AnItemsPanel::RefillItems<BindableDataStore>(
        _tiersButtonsContainer.Get(), _tierButtonPrefab, indexes,
        [this](BindableDataStore& button, int index) { TierButtonSetup(button, _weaponsPerTier.at(index), index); });
}

void ArsenalWindowV3::TierButtonSetup(BindableDataStore& button, const Group& group, int index) {
    button.SetValue("Name", GroupName(group.Key));
    button.SetValue("IsSelected", [this, index](BindableDataStore&) { return IsSelectedGroup(index); });
    button.Click = {this, [this, index](BindableDataStore&) { _weaponsScrollRect->SetCenteringTarget(index); }};
}

}  // namespace lobby_ui
