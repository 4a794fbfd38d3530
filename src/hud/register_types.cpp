/*
 * Hands the HUD's types to the type registry in one function, grouped by their part of the HUD.
 * The types go in as template arguments, so no objects are needed here. Some come from a header
 * named after another type, as MapButton does from map_panel.h.
 */
#include "hud/register_types.h"

#include "engine/types/type_builder.h"
#include "hud/game_menu/backpack_tab.h"
#include "hud/game_menu/game_menu_window.h"
#include "hud/game_menu/tabs_window.h"
#include "hud/input/drag_panel.h"
#include "hud/input/drag_redirectors.h"
#include "hud/input/hud_input_controller.h"
#include "hud/input/input_stick.h"
#include "hud/instruments/compass.h"
#include "hud/instruments/displays.h"
#include "hud/instruments/game_mode_views.h"
#include "hud/instruments/radar.h"
#include "hud/map/battle_map_view.h"
#include "hud/map/map_panel.h"
#include "hud/map/minimap.h"
#include "hud/results/match_rewards_windows.h"
#include "hud/results/stats_windows.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "hud/screen/world_ui.h"
#include "hud/widgets/aim_helper.h"
#include "hud/widgets/blood_splatters.h"
#include "hud/widgets/drone_marks.h"
#include "hud/widgets/floating_damage.h"
#include "hud/widgets/hud_widget.h"
#include "hud/widgets/lens_clearance.h"
#include "hud/widgets/mob_indicators.h"
#include "hud/widgets/move_keys_cue.h"
#include "hud/widgets/screen_effects.h"
#include "hud/windows/battle_menus.h"
#include "hud/windows/death_window.h"
#include "hud/windows/hud_edit_table.h"

namespace hud {

// A new type needs both its header among the includes and its name in one of these lists.
void RegisterTypes(TypeRegistry& registry) {
    registry.Add<PlayerUI, GameModeUIBox, Hud, WorldUI, WorldUIDesktopWindow>();
    registry.Add<HudInputController, HudDragPanel, UIDragRedirector, UIDelayDragRedirector, UIDraggableCircle,
                 InputStick>();
    registry.Add<MobsIndicatorManager, MobIndicatorViewModel, DroneMarksManager, AimHelper, BloodSplatters,
                 BloodSplatAnimator, FloatingDamage, UIFX, ShowGoTimeout, ShowWithHud, MoveKeysCue, StandAsideOfTheLens,
                 StandInTheLensCorner>();
    registry
        .Add<FPSDisplay, NetLatencyDisplay, HudKillRecord, Radar, CompassPanel, CompassMarker, CompassPlayerViewer>();
    registry.Add<DeathMatchView, PveMatchView, TeamDeathMatchView, DeathMatchLastStandView>();
    // MapButton and ShootPointGroupView have a Describe of their own, with their own bindings, so
    // they are listed beside the panels they belong to.
    registry.Add<BattleMapView, MapPanel, MapButton, MinimapPanel, ShootPointGroupView>();
    registry.Add<DeathWindow, GamePauseMenu, EditHudWindow, EditScopeWindow, HudEditTable>();
    // The two MatchRewards windows are registered like the others, although the end of a match
    // opens neither.
    registry.Add<MatchVictoryWindow, FinalShotWindow, CameraRide, MatchSummaryWindow, MatchRewardsWindow,
                 MatchRewardsVrellWindow>();
    registry.Add<DeathMatchStatsWindow, TeamDeathMatchStatsWindow, LastStandStatsWindow>();
    registry.Add<GameMenuWindow, BackpackTab, CraftTab, HeroTab>();
}

}  // namespace hud
