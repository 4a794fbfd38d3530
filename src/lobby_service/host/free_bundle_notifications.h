#pragma once

#include "lobby_service/layer.h"
#include "profile/loot/loot_store.h"

namespace lobby_service {

/// Keeps one local notification for each shop bundle that will be free again.
void UpdateFreeBundleNotifications(const LootStore& loot);

}  // namespace lobby_service
