#pragma once

#include "gamedata/progression/profile_defaults.h"
#include "lobby_ui/arsenal/card_strip.h"
#include "lobby_ui/arsenal/dropdown_flags.h"
#include "lobby_ui/weapons/weapon_view_model.h"

namespace lobby_ui {

/// Every rifle that the arsenal shows, in the design data's order, a lent one before its permanent twin.
std::vector<WeaponItem> ListedWeapons(bool hideUnshown = true);
/// Flags of one group widen the choice, and the groups narrow it.
bool MatchesWeaponFilters(WeaponItem weapon, WeaponFilters filters);

/// The arsenal's rifles: a row of cards, and the chosen one large, compared with the one in hand.
class ArsenalWindow_WeaponTab final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<ArsenalWindow_WeaponTab>& type);

    /// They last until the game is closed.
    static WeaponFilters ActiveFilters();
    static void SetFilters(uint8_t value);

    ArsenalWindow_WeaponTab() { MakeBindUnready(); }

    WeaponViewModel& ViewModel() const { return *_viewModel; }
    WeaponItem SelectedWeapon() const { return _weapons.Selected; }
    /// Takes effect with the next rebind.
    void SetSelectedWeapon(WeaponItem item) { _weapons.Selected = item; }
    void OnSelectWeapon(WeaponItem item);
    void ShowFiltersDropdown();
    void ApplyFilters();

    void MakeBindReadyAndRebindAll() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A weapon bought or equipped is the one to show; the profile service equips what it sells for money.
    void OnEquippedOrBought(EMessageStatus);
    void OnProlonged(EMessageStatus);
    Collection Weapons();
    void UpdateSelected();

    Handle<WeaponViewModel> _viewModel;
    Handle<CustomScrollRect> _weaponsScrollRect;
    Handle<DropdownFlags> _dropdownFilters;

    CardStrip<WeaponItem> _weapons;
    WeaponFilters _savedFilters{};
};

}  // namespace lobby_ui
