/*
 * Adds the window and view model types of the mode screens to a type registry in one function,
 * grouped into missions, events, rooms and the map.
 */
#include "lobby_ui/world_map/mode_types.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/events/card_strip_window.h"
#include "lobby_ui/events/event_windows.h"
#include "lobby_ui/missions/energy_timer.h"
#include "lobby_ui/missions/pve_episodes_window.h"
#include "lobby_ui/missions/pve_matches_window.h"
#include "lobby_ui/rooms/arena_window.h"
#include "lobby_ui/rooms/download_all_maps_window.h"
#include "lobby_ui/rooms/match_browser_window.h"
#include "lobby_ui/rooms/private_match_window.h"
#include "lobby_ui/world_map/global_map_team_window.h"
#include "lobby_ui/world_map/global_map_window.h"
#include "lobby_ui/world_map/match_tab.h"

namespace lobby_ui {

// The types are passed as template arguments and no instances are made here, so a new screen is
// added by including its header and naming its type in the matching group. The registry is only
// used during the call.
void RegisterModeSelectionTypes(TypeRegistry& registry) {
    registry.Add<PveEpisodesWindow, PveMatchesWindow, EnergyTimer>();
    registry.Add<AllEventsWindow, MatchGroupViewModelWindow, MatchGroupWindow>();
    registry.Add<ArenaWindow, MatchBrowserWindow, MatchBrowserItemViewModel, PrivateMatchWindow,
                 PrivateMatchPlayerViewModel, DownloadAllMapsWindow>();
    registry.Add<GlobalMapTeamWindow, GlobalMapWindow, GlobalMapWindow_MatchTab>();
}

}  // namespace lobby_ui
