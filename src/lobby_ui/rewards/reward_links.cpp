/*
 * Opens the window that belongs to a reward, through the UI manager found above the object that
 * asks. The four calls for a temporary weapon share OpenTempWeapon and differ in the state, the
 * data and the open type they pass.
 */
#include "lobby_ui/rewards/reward_links.h"

#include "lobby_ui/shell/common_ui_manager.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "scene/game/game_view.h"

namespace lobby_ui {
namespace {

using LoanState = ArsenalTempWeaponWindow::WindowState;

WindowHandle OpenTempWeapon(const Object& from, ArsenalTempWeaponWindow::Data data,
                            EOpenType openType = EOpenType::Open) {
    return CommonUIManager::Above(from).ArsenalTempWeaponWindow().Open(data, openType);
}

}  // namespace

bool IsInLobby() {
    // The lobby is recognised by the presence of GameView's Meta, so the answer can change as that
    // object comes and goes.
    return static_cast<bool>(GameView::Meta());
}

void OpenLootInfo(const Object& from, LootItem box) {
    CommonUIManager::Above(from).LootInfoWindow().Open(box, LootInfoWindow::ELabelState::ItemsInLootbox);
}

void OpenWeapon(const Object& from, WeaponItem weapon) {
    CommonUIManager::Above(from).ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{weapon});
}

void PreviewTempWeapon(const Object& from, TempWeapon weapon) {
    OpenTempWeapon(from, {LoanState::Preview, weapon});
}

void PreviewOfferedTempWeapon(const Object& from, WeaponItem weapon) {
    // The battles are not drawn yet, so the loan is built with 0 of them; the trailing true sets
    // this data apart from that of PreviewTempWeapon.
    OpenTempWeapon(from, {LoanState::Preview, TempWeapon(weapon, 0), true});
}

WindowHandle PresentTempWeapon(const Object& from, TempWeapon weapon, bool over) {
    return OpenTempWeapon(from, {LoanState::Received, weapon}, over ? EOpenType::Open : EOpenType::Replace);
}

WindowHandle DiscardTempWeapon(const Object& from, TempWeapon weapon) {
    return OpenTempWeapon(from, {LoanState::Discard, weapon});
}

}  // namespace lobby_ui
