/*
 * Enters the windows, popups, view models and input validators of the player's screens in the type
 * registry. It creates none of them: it only names the types, as template arguments of one chain
 * of Add calls.
 */
#include "lobby_ui/identity/register_player_screens.h"

#include "lobby_ui/badges/notification_binder.h"
#include "lobby_ui/feedback/activate_promocode_popup.h"
#include "lobby_ui/feedback/rate_us_popup_view.h"
#include "lobby_ui/feedback/user_reporting_popup.h"
#include "lobby_ui/friends/friend_list_window.h"
#include "lobby_ui/identity/input_validators.h"
#include "lobby_ui/identity/profile_window.h"
#include "lobby_ui/identity/rename_popup_view.h"
#include "lobby_ui/leaderboards/leaderboard_view_models.h"
#include "lobby_ui/leaderboards/leaderboards_window.h"
#include "lobby_ui/popups/ads_window.h"
#include "lobby_ui/popups/choice_variants.h"
#include "lobby_ui/popups/error_popup_view.h"
#include "lobby_ui/popups/offline_sync_store_view_model.h"
#include "lobby_ui/progression/career_windows.h"
#include "lobby_ui/progression/level_progress_window.h"
#include "lobby_ui/progression/progression_tabs.h"
#include "lobby_ui/quests/contract_view_model.h"
#include "lobby_ui/quests/goals_window.h"
#include "lobby_ui/quests/quests_window.h"
#include "lobby_ui/settings/game_settings_window.h"
#include "lobby_ui/startup/daily_rewards_popup.h"
#include "lobby_ui/unlocks/unlock_item_view_model.h"

namespace lobby_ui {

void RegisterPlayerScreens(TypeRegistry& registry) {
    // A type is named here by its class, so the header that defines it has to be included above. A
    // new screen of these areas needs both its include and its place in one of these lists.
    // LeaderboardWindowBase is not listed: it has a pure virtual UpdateScore and cannot be created
    // itself, and LeaderboardsWindow names it as its base in Describe.
    registry.Add<GameSettingsWindow, SendEmailPopup, UserReportingPopup, ActivatePromocodePopup, RateUsPopupView>()
        .Add<ProfileWindow_v2, PlayerIconViewModel, RenamePopupView, ChooseProfilePopupView, FriendListWindow>()
        .Add<InputFieldNicknameValidator, PublicIdValidator>()
        .Add<QuestsWindow, ContractViewModel, GoalsWindow, UnlockItemViewModel>()
        .Add<LeaderboardsWindow, LeaderboardViewModelLite, LeaderboardScoreGroupViewModel>()
        .Add<ErrorPopupView, BanPopupView, NotEnoughMoneyPopup, AdsWindow, OfflineSyncStoreViewModel>()
        .Add<UINotificationManager, UINotificationBinder, DailyRewardsPopup>()
        .Add<PlayerProgressionWindow, GlobalMapWindow_LevelTab, GlobalMapWindow_RankTab, LevelProgressWindow,
             LevelProgressViewModel>()
        .Add<StatisticsWindow, RanksWindow, MedalsWindow, EasterEggsWindow>();
}

}  // namespace lobby_ui
