/*
 * Shows the arena's map points over a day or a night picture and opens other lobby windows from
 * them. Describe registers values and actions by name, so a renamed method is harmless but a
 * renamed string breaks whatever refers to it. The choice of day or night is kept in the
 * matchmaker cache and not in the window; both Show and ToggleDayNight therefore compare the cache
 * with the picture on display and fade if they differ.
 */
#include "lobby_ui/world_map/global_map_team_window.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/offer_rows.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "lobby_ui/world_map/map_points.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

constexpr float kHighlightSeconds = 0.2f;  // before and after the tapped map opens

bool IsNight() {
    return Game::MatchMakerCache().Environment() == EMapAppearance::Night;
}

// A named function because DescribeMapPoints takes it as a template argument; the group is looked
// up anew at each call.
const MatchGroupInfo& ArenaGroup() {
    return Game::Info().Matches().MultiplayerGroup();
}

}  // namespace

void GlobalMapTeamWindow::Describe(TypeBuilder<GlobalMapTeamWindow>& type) {
    using Self = GlobalMapTeamWindow;
    type.Base<UIWindow>()
        .Field("_dayMap", &Self::_dayMap)
        .Field("_nightMapMap", &Self::_nightMapMap)
        .Bindable("FreeOffers", [](Self& self) { return FreeBundleRows(self); })
        .Bindable("NightModeLockLevel", [](const Self&) { return int{Game::Info().Matches().NightModeLevelLock()}; })
        .Bindable("NightModeLocked",
                  [](const Self&) { return PlayerLevel() < Game::Info().Matches().NightModeLevelLock(); })
        .Bindable("NightModeIsOn", [](const Self&) { return IsNight(); })
        .Bindable("FirstGameEnter",
                  [](const Self&) {
                      // True until a first match has been played, unless the feature toggle
                      // bypasses the onboarding.
                      return Game::ProfileCache().Stats().MatchPlayed() == 0 &&
                             !Game::Info().FeatureToggles().Match_BypassOnboarding;
                  })
        .Callable("ToggleDayNight", &Self::ToggleDayNight)
        .Callable("OpenMap", &Self::OpenMap)
        .Callable("PlayOnboaring", &Self::PlayOnboaring);
    DescribeMapPoints<&ArenaGroup>(type);
    DescribeShortcuts(type);
}

void GlobalMapTeamWindow::DescribeShortcuts(TypeBuilder<GlobalMapTeamWindow>& type) {
    using Self = GlobalMapTeamWindow;
    // Both names lead to the same window.
    for (const char* name : {"OpenControlCentre", "OpenProgress"})
        type.Callable(name, [](Self&) { MetaGameView::Current().LevelProgressWindow().Open(); });
    for (const char* name : {"OpenCompaignMatches", "OpenLeaderboard"}) type.Callable(name, [](Self&) {});
    type.Callable("OpenSkins", [](Self&) { MetaGameView::Current().SkinsWindow().Open(); })
        .Callable("OpenArsenal", [](Self&) { MetaGameView::Current().ArsenalWindow().Open(0); })
        .Callable("OpenArsenalAndCurrentWeapon", [](Self&) { MetaGameView::Current().OpenArsenalOnEquippedWeapon(); })
        .Callable("OpenArmorRoom", [](Self&) { MetaGameView::Current().ArmorWindow().Open(); })
        .Callable("OpenContractsCuba", [](Self&) { MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Cuba); })
        .Callable("OpenContractsHotel",
                  [](Self&) { MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Hotel); })
        .Callable("OpenContractsAirport",
                  [](Self&) { MetaGameView::Current().ContractsWindow().Open(EQuestGroup::Airport); })
        .Callable("OpenLeaderboards",
                  [](Self&) {
                      MetaGameView::Current().LeaderboardsWindow().Open(
                          Game::Info().Matches().MultiplayerGroup().Leaderboards());
                  })
        .Callable("OpenLootboxes", [](Self&) { MetaGameView::Current().LootWindow().Open(); })
        .Callable("OpenEvents", [](Self&) { MetaGameView::Current().AllEventsWindow().Open(); })
        .Callable("OpenMultiplayerMatches",
                  [](Self&) { MetaGameView::Current().BattlesArenaWindow().Open(Game::ProfileCache().Stats().Tier()); })
        .Callable("OpenRegularMatches", [](Self&) { MetaGameView::Current().BattlesChallengeWindow().Open(); })
        .Callable("OpenPrivateMatch", [](Self&) { MetaGameView::Current().MatchBrowserWindow().Open(); })
        .Callable("PlayFastBattle", [](Self&) { MetaGameView::Current().PlayFastBattle(false); });
}

// Lights up the tapped point, waits, opens the map's window, waits again and then restores the
// point's picture. A point lacking the data for this opens the challenge window instead.
Task<> GlobalMapTeamWindow::OpenMap(Handle<Object> point) {
    const DataStore* store = point->Get<DataStore>();
    Image* image = point->Get<Image>();
    // The order matters: each list is tested for being empty, and the first object for being null,
    // before anything is read from it. The Require below relies on the Get<Image> test made here.
    const bool highlights = store && image && !store->DataObj().empty() && store->DataObj().front() &&
                            store->DataObj().front()->Get<Image>() && !store->DataInt().empty();
    if (!highlights) {
        MetaGameView::Current().BattlesChallengeWindow().Open();
        co_return;
    }
    // Read before the first wait, since the store belongs to the point and the point may be gone
    // afterwards.
    const EntityType map = MapAt(store->DataInt().front());
    image->SetOverrideSprite(store->DataObj().front()->Require<Image>().GetSprite());
    co_await Delay(kHighlightSeconds);
    MetaGameView::Current().BattlesLocationWindow().Open(map);
    co_await Delay(kHighlightSeconds);
    // The handle tells whether the point outlived both waits; image is a plain pointer and cannot
    // tell by itself.
    if (point) image->SetOverrideSprite({});
}

void GlobalMapTeamWindow::PlayOnboaring(bool free) {
    // Stores 2 for the free choice and 1 for the other, before the battle is launched, so that the
    // preference is already in place by then.
    Prefs::SetInt("Tutorial_TypeChoosed", free ? 2 : 1);
    MetaGameView::Current().PlayFastBattle(true);
}

void GlobalMapTeamWindow::ToggleDayNight() {
    // The switch comes first because both the fade and the rebound property read the new state
    // through IsNight.
    Game::MatchMakerCache().SwitchDayNight();
    CrossfadePictures();
    RebindProperty("NightModeIsOn");
}

void GlobalMapTeamWindow::CrossfadePictures() {
    const bool dayWasShown = _dayMap->Alpha() == 1;
    // Equal flags mean that the picture is out of date: day shown while it is night, or day not
    // shown while it is day. For instance, day shown (true) and still day (false) differ, so
    // nothing fades.
    if (dayWasShown != IsNight()) return;
    // The picture to bring in goes first, the one to fade out second.
    CrossfadeMapPictures(this, dayWasShown ? *_nightMapMap : *_dayMap, dayWasShown ? *_dayMap : *_nightMapMap);
}

void GlobalMapTeamWindow::Show(bool fromHistory) {
    MetaGameView& lobby = MetaGameView::Current();
    lobby.MainHero3DModel().UpdateModel(Game::ProfileCache().Characters().GetMobViewSkinData(), EquippedWeapon());
    lobby.HideHero();
    UIWindow::Show(fromHistory);
    // The environment may have changed while the window was closed, so the pictures are matched to
    // it at each showing.
    CrossfadePictures();
}

void GlobalMapTeamWindow::OnDisable() {
    // Without a meta view there is no blackout to lift.
    if (GameView::Meta()) GameView::DisableBlackout(GameView::Meta()->TicketBlackout);
}

}  // namespace lobby_ui
