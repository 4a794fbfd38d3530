#pragma once

// The windows that a reward leads to. Each opens in the manager above `from`.

#include "engine/scene/object.h"
#include "lobby_ui/layer.h"
#include "profile/stores/arsenal_store.h"
#include "ui/windows/window_handle.h"

namespace gamedata {
struct LootItem;
}

namespace lobby_ui {

bool IsInLobby();

void OpenLootInfo(const Object& from, LootItem box);
void OpenWeapon(const Object& from, WeaponItem weapon);
void PreviewTempWeapon(const Object& from, TempWeapon weapon);
/// A loan that a reward holds, before its battles are drawn.
void PreviewOfferedTempWeapon(const Object& from, WeaponItem weapon);
/// Takes the place of the current window, or with `over` opens above it.
WindowHandle PresentTempWeapon(const Object& from, TempWeapon weapon, bool over = false);
WindowHandle DiscardTempWeapon(const Object& from, TempWeapon weapon);

}  // namespace lobby_ui
