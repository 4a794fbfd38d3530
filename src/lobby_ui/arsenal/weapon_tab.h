#pragma once

#include "gamedata/progression/profile_defaults.h"
#include "lobby_ui/arsenal/card_strip.h"
#include "lobby_ui/arsenal/dropdown_flags.h"
#include "lobby_ui/weapons/weapon_view_model.h"

namespace lobby_ui {

/// Every rifle that the arsenal shows, in the design data's order, a lent one before its permanent twin.
std::vector<WeaponItem> ListedWeapons(bool hideUnshown = true);

/// The arsenal's rifles: a row of cards, and the chosen one large, compared with the one in hand.
class ArsenalWindow_WeaponTab final : public APropertyBindableBehaviour {
public:
    static constexpr auto WeaponTabPrefsFilterKey = "WEAPON_TAB_FILTERS";

    static void Describe(TypeBuilder<ArsenalWindow_WeaponTab>& type);

    /// They last until the game is closed: the first tab of a run forgets the last run's.
    static WeaponFilters ActiveFilters();
    static void SetFilters(uint8_t value);
    // Flags of one group widen the choice, and the groups narrow it.
    static bool MatchWithMainFilter(WeaponItem weapon, const ShootTypeInfo& info);
    static bool MatchWithMoneyFilter(const ShootTypeInfo& info);
    static bool MatchWithWeaponTypeFilter(const ShootTypeInfo& info);
    static std::vector<WeaponItem> SelectFromFilters(std::vector<WeaponItem> weapons);
    static std::pair<std::string, Sprite> GetFilterWidgetData(uint8_t value);

    ArsenalWindow_WeaponTab() { MakeBindUnready(); }

    WeaponViewModel& ViewModel() const { return *_viewModel; }
    WeaponItem SelectedWeapon() const { return _weapons.Selected; }
    /// Takes effect with the next rebind.
    void SetSelectedWeapon(WeaponItem item) { _weapons.Selected = item; }
    /// The cards in the list, in its order.
    const std::vector<Handle<WeaponViewModel>>& WeaponsButtons();
    void OnSelectWeapon(WeaponItem item);
    Task<> UpdateSelected();
    Task<> SetCentringTarget(bool instant);
    void ShowFiltersDropdown();
    void ApplyFilters();

    void Awake() override;
    void MakeBindReadyAndRebindAll() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A weapon bought or equipped is the one to show; the profile service equips what it sells for money.
    void OnEquippedOrBought(EMessageStatus);
    void OnProlonged(EMessageStatus);
    Collection Weapons();
    void SetupWeaponViewModel(WeaponViewModel& card, WeaponItem weapon);

    static inline bool _firstAwake = false;

    Handle<WeaponViewModel> _viewModel;
    Handle<CustomScrollRect> _weaponsScrollRect;
    Handle<DropdownFlags> _dropdownFilters;

    WeaponFilters _savedFilters{};
    CardStrip<WeaponItem> _weapons;
    std::vector<Handle<WeaponViewModel>> _weaponsButtons;
    bool _isCollectionWasUpdated = false;  // from handing the list to its binder until the cards are filled
};

}  // namespace lobby_ui
