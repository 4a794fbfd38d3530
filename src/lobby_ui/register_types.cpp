#include "lobby_ui/register_types.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "lobby_ui/toasts/notification_queue.h"

namespace lobby_ui {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<CommonUIManager, CheatsWindow, UINotificationQueue>();
}

}  // namespace lobby_ui
