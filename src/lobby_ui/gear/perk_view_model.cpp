/*
 * Feeds perk widgets and belt widgets with the values they bind to. PerkViewModel shows one perk,
 * which either comes through Setup or is looked up from the type stored in the scene.
 * PerkViewModelBinder reads a perk type through its getter, checks it and passes the settings on
 * to Setup. BeltPerksViewModel works apart from these two: its Setup copies one belt upgrade and
 * the base percentages of two consumables, and its bindings add them up.
 */
#include "lobby_ui/gear/perk_view_model.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/purchases.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {

void PerkViewModel::Describe(TypeBuilder<PerkViewModel>& type) {
    using Self = const PerkViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_perk", &PerkViewModel::_scenePerk)
        .Bindable("IsNull", [](Self& self) { return self.Perk() == nullptr; })
        .Bindable("Type", &Self::Type)
        .Bindable("Name", [](Self& self) { return self.Perk() ? NameOf(self.Type()) : ""; })
        .Bindable("Description", [](Self& self) { return self.Perk() ? DescriptionOf(self.Type()) : ""; })
        .Bindable("Icon",
                  [](Self& self) { return self.Perk() ? UIInfo::Current().GetPerkIcon(self.Perk()->Kind) : Sprite(); })
        .Callable("OpenLeaguesAndRanks", [](Self&) {});
}

// A perk from Setup wins over the scene's one. Setup(nullptr) therefore empties the display only
// where the scene names no perk; otherwise the scene's perk comes back.
const BuffSettings* PerkViewModel::Perk() const {
    if (_perk || _scenePerk.IsNone()) return _perk;
    return _scenePerk.TypedInfo<BuffSettings>();
}

void PerkViewModel::Setup(const BuffSettings* perk) {
    _perk = perk;
    MakeBindReadyAndRebindAll();
}

void PerkViewModel::MakeBindReadyAndRebindAll() {
    if (Perk()) return APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    // The list names the bindings to leave out, so the texts and the icon are not refreshed here.
    RebindAll({"Type", "Name", "Description", "Icon"});
}

void PerkViewModelBinder::Describe(TypeBuilder<PerkViewModelBinder>& type) {
    type.Base<ABinder>()
        .Field("_perkViewModel", &PerkViewModelBinder::_perkViewModel)
        .Field("AllowNull", &PerkViewModelBinder::AllowNull);
}

void PerkViewModelBinder::Awake() {
    OwnUnlessSet(_perkViewModel);
    ValueBinder::Awake();
}

// A failed check logs and returns before Setup, so the view model keeps the perk it had. A none
// type gets through, as null, only when AllowNull is set.
void PerkViewModelBinder::Bind(bool) {
    const EntityType perk = _getter();
    if (perk.IsNone()) {
        if (AllowNull) return _perkViewModel->Setup(nullptr);
        return Debug::LogError("[PerkViewModelBinder] - Bind: entityType {0} is none", perk);
    }
    if (!perk.Exists()) return Debug::LogError("[PerkViewModelBinder] - Bind: entityType {0} not exist", perk);
    const auto* settings = dynamic_cast<const BuffSettings*>(perk.Info());
    if (!settings)
        return Debug::LogError("[PerkViewModelBinder] - Bind: entityType {0} is not BuffSettings type", perk);
    _perkViewModel->Setup(settings);
}

// Damage and healing are shown as totals: a bonus of 5 over a base of 20 gives 25, while the two
// presence flags look at the bonus alone. Levels count from 0 inside and from 1 on screen.
void BeltPerksViewModel::Describe(TypeBuilder<BeltPerksViewModel>& type) {
    using Self = const BeltPerksViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("IsAmmoDamagePerkPresent", [](Self& self) { return self._upgrade.DamageBonus > 0; })
        .Bindable("IsHealingPerkPresent", [](Self& self) { return self._upgrade.HealingBonus > 0; })
        .Bindable("AmmoDamageValue", [](Self& self) { return self._upgrade.DamageBonus + self._ammoBaseDamageBonus; })
        .Bindable("MedkitsHealingValue",
                  [](Self& self) { return self._upgrade.HealingBonus + self._medkitsBaseDamageBonus; })
        .Bindable("BeltLevel", [](Self& self) { return self._upgrade.UpgradeLevel() + 1; });
}

void BeltPerksViewModel::Setup(const EquipmentInfo::UpgradeInfo& upgradeInfo) {
    constexpr EntityType kPiercingRound = EntityType::GetConsumableType(1);
    constexpr EntityType kMedkit = EntityType::GetConsumableType(2);
    _ammoBaseDamageBonus = kPiercingRound.RequiredInfo<AmmoConsumableSettings>().DamagePercent;
    _medkitsBaseDamageBonus = kMedkit.RequiredInfo<DefenceRestoreConsumable>().RestoreCoeff;
    _upgrade = upgradeInfo;
    // Comes last, so that the bindings read the new upgrade and both base values together.
    MakeBindReadyAndRebindAll();
}

void PerksWindow::Describe(TypeBuilder<PerksWindow>& type) {
    type.Base<UIWindow>();
}

}  // namespace lobby_ui
