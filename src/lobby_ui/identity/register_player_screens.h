#pragma once

#include "lobby_ui/layer.h"

namespace engine {
class TypeRegistry;
}

namespace lobby_ui {

/// Settings, profile, quests, boards, friends, badges, and their popups.
void RegisterPlayerScreens(TypeRegistry& registry);

}  // namespace lobby_ui
