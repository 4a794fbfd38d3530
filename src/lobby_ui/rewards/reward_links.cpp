#include "lobby_ui/rewards/reward_links.h"

#include "lobby_ui/shell/common_ui_manager.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

bool IsInLobby() {
    return static_cast<bool>(GameView::Meta());
}

void OpenLootInfo(const Object& from, LootItem box) {
    CommonUIManager::Above(from).LootInfoWindow().Open(box, LootInfoWindow::ELabelState::ItemsInLootbox);
}

void OpenWeapon(const Object& from, WeaponItem weapon) {
    CommonUIManager::Above(from).ArsenalWeaponWindow().Open(weapon);
}

void PreviewTempWeapon(const Object& from, TempWeapon weapon) {
    CommonUIManager::Above(from).ArsenalTempWeaponWindow().Open(weapon);
}

WindowHandle PresentTempWeapon(const Object& from, TempWeapon weapon) {
    return CommonUIManager::Above(from).ArsenalTempWeaponWindow().Open(weapon, EOpenType::Replace);
}

WindowHandle DiscardTempWeapon(const Object& from, TempWeapon weapon) {
    return CommonUIManager::Above(from).ArsenalTempWeaponWindow().Open(weapon);
}

}  // namespace lobby_ui
