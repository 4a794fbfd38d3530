/*
 * Enters the view classes of the rifle, gear and skin screens in the type registry. One function
 * does it in four batches, each a single Add call that takes the classes as template arguments.
 */
#include "lobby_ui/arsenal/register_arsenal.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/arsenal/arsenal_window.h"
#include "lobby_ui/arsenal/arsenal_window_v3.h"
#include "lobby_ui/arsenal/gear_tabs.h"
#include "lobby_ui/arsenal/weapon_tab.h"
#include "lobby_ui/gear/armor_window.h"
#include "lobby_ui/skins/character_stage.h"
#include "lobby_ui/skins/skin_scroll_button.h"
#include "lobby_ui/skins/skins_window.h"
#include "lobby_ui/weapons/weapon_windows.h"

namespace lobby_ui {

void RegisterArsenalTypes(TypeRegistry& registry) {
    // A class added to one of these lists needs its header among the includes above, since
    // template arguments must be declared names.
    registry.Add<WeaponViewModel, Weapon3DModel, ItemViewBinder, UI_WeaponUpgradeAnim, ArsenalWeaponWindow,
                 ArsenalTempWeaponWindow, ArsenalPreviewWindow>();
    registry.Add<EquipmentViewModel, ConsumableViewModel, ConsumableItem, PerkViewModel, PerkViewModelBinder,
                 BeltPerksViewModel, PerksWindow, ArmorWindow>();
    registry.Add<ArsenalWindow, ArsenalWindow_WeaponTab, ArsenalWindow_EquipmentTab, ArsenalWindow_ConsumablesTab,
                 ArsenalWindowV3, DropdownFlags>();
    registry.Add<SkinsWindow, SkinScrollButton, CharacterPlatform, CircleDragPanel>();
}

}  // namespace lobby_ui
