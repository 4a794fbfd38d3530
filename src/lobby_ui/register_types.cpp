/*
 * Enters the lobby's types in the type registry through one call. Some are listed here directly,
 * while mode selection, the arsenal, the player screens and the rewards each have a function of
 * their own that receives the same registry.
 */
#include "lobby_ui/register_types.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/arsenal/register_arsenal.h"
#include "lobby_ui/hub/hq_window.h"
#include "lobby_ui/hub/menus.h"
#include "lobby_ui/identity/register_player_screens.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/match_cards/match_card_lite.h"
#include "lobby_ui/rewards/reward_types.h"
#include "lobby_ui/shell/cheats_panel.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "lobby_ui/toasts/notification_queue.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "lobby_ui/widgets/look_around.h"
#include "lobby_ui/widgets/scene_widgets.h"
#include "lobby_ui/widgets/transform_link.h"
#include "lobby_ui/world_map/mode_types.h"

namespace lobby_ui {

void RegisterTypes(TypeRegistry& registry) {
    RegisterModeSelectionTypes(registry);
    // A type is added by naming it in one of these lists, with its header included above. The
    // types of an area with its own function belong there instead; leaving out that call would
    // leave out its whole group.
    registry
        .Add<CommonUIManager, CheatsWindow, CheatsPanel, UINotificationQueue, MetaGameView, WindowHeaderViewModel>();
    RegisterArsenalTypes(registry);
    registry.Add<Hero3DModel, LobbyLookAround, CamDragPanel, OrbitRotateDragPanel, ParabolaDragPanel, TransformLink,
                 TransformLinkYConstrained, TransformLinkBooleanOriginBinder, FaceCamera, Rotator, SimpleUIRotator,
                 RadialSliderHandle, ActiveInHierarcyDependency, CanvasScalerViewport>();
    RegisterPlayerScreens(registry);
    registry.Add<HQWindow, LobbyMenuWindow, TowerMenu>();
    registry
        .Add<MatchSettingViewModel, MatchSettingViewModelLite, MatchConditionWindow, BattlesWindow, BriefingWindow>();
    RegisterRewardTypes(registry);
}

}  // namespace lobby_ui
