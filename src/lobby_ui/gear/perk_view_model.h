#pragma once

#include "gamedata/gear/consumable_info.h"
#include "gamedata/gear/equipment_info.h"
#include "lobby_ui/layer.h"
#include "ui/binding/binder.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// A perk's name, description and icon.
class PerkViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<PerkViewModel>& type);

    /// Null for none.
    void Setup(const BuffSettings* perk);
    EntityType Type() const { return Perk() ? Perk()->Type() : EntityType::None; }
    /// Without a perk only "IsNull" is rebound.
    void MakeBindReadyAndRebindAll() override;

private:
    /// The perk set up, else the one the scene names.
    const BuffSettings* Perk() const;

    const BuffSettings* _perk = nullptr;
    EntityType _scenePerk;  // a scene names its perk by type; it is looked up when first shown
};

/// Hands a member that is a perk's id to a perk view model, by default that of its own object.
class PerkViewModelBinder final : public ValueBinder<EntityType> {
public:
    static void Describe(TypeBuilder<PerkViewModelBinder>& type);

    void Awake() override;

    bool AllowNull = false;

private:
    void Bind(bool init) override;

    Handle<PerkViewModel> _perkViewModel;
};

/// What a belt adds to medkits and piercing rounds.
class BeltPerksViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<BeltPerksViewModel>& type);

    void Setup(const EquipmentInfo::UpgradeInfo& upgradeInfo);

private:
    EquipmentInfo::UpgradeInfo _upgrade;
    int _ammoBaseDamageBonus = 0;  // both in percent
    int _medkitsBaseDamageBonus = 0;
};

/// The perks of the character's tree, each a perk view model that names its perk.
class PerksWindow final : public SimpleOpenUIWindow<PerksWindow> {
public:
    static void Describe(TypeBuilder<PerksWindow>& type);
};

}  // namespace lobby_ui
