#pragma once

#include "framework/messages/api_response.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/windows/ui_window.h"

namespace ui {
class BindableDataStore;
}

namespace lobby_ui {

class WeaponViewModel;

/// All rifles side by side, a group for each tier. Its data is the `WeaponItem` whose tier is shown first.
class ArsenalWindowV3 final : public UIWindow {
public:
    /// The key of the lent rifles' group, which comes first. A tier's key is its number less one.
    static constexpr int kTempGroupKey = 6;

    struct Group {
        bool operator==(const Group& other) const { return Key == other.Key; }

        int Key = 0;
        std::vector<WeaponItem> Weapons;
    };

    static void Describe(TypeBuilder<ArsenalWindowV3>& type);
    /// The lent rifles' group first, then the tiers in order; an odd group ends with an empty card.
    static std::vector<Group> ExtractWeapons();

    bool IsSelectedGroup(int indexGroup) const { return indexGroup == _weaponsScrollRect->CurrentItem(); }

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;
    /// Rebuilds the groups and their buttons, then jumps to the asked tier once.
    Task<> SetupWeapons();

private:
    void OnEquipped(EMessageStatus) { WindowRebindAll(); }
    void FillGroups();
    void FillTierButtons();
    void SetupGroup(BindableDataStore& widget, const Group& group);
    void TierButtonSetup(BindableDataStore& button, const Group& group, int index);
    static void SetupWeaponViewModel(WeaponViewModel& card, WeaponItem weapon);

    Handle<CustomScrollRect> _weaponsScrollRect;
    ObjectTemplate _groupPrefab;  // a BindableDataStore whose exposed object takes the group's cards
    ObjectTemplate _weaponViewModelPrefab;
    Handle<Object> _tiersButtonsContainer;
    ObjectTemplate _tierButtonPrefab;
    int _forceScrollAtGroup = -1;        // a tier's key; none below 0
    std::vector<Group> _weaponsPerTier;  // in the list's order
};

}  // namespace lobby_ui
