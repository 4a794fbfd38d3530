#include "lobby_ui/world_map/global_map_team_window.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

constexpr float kCrossfadeSeconds = 0.5f;

bool IsNight() {
    return Game::MatchMakerCache().Environment() == EMapAppearance::Night;
}

EntityType MapAt(int index) {
    return EntityType::GetMapType(static_cast<uint8_t>(index));
}

}  // namespace

void GlobalMapTeamWindow::Describe(TypeBuilder<GlobalMapTeamWindow>& type) {
    using Self = GlobalMapTeamWindow;
    type.Base<UIWindow>()
        .Field("_dayMap", &Self::_dayMap)
        .Field("_nightMapMap", &Self::_nightMapMap)
        .Bindable("MapLockedLevel", &Self::MapLockedLevel)
        .Bindable("MapOnlineCount", &Self::MapOnlineCount)
        .Bindable("IsMapLocked", [](const Self& self, int index) { return PlayerLevel() < self.MapLockedLevel(index); })
        .Bindable("MapContractsResetTime", [](const Self&, int) { return std::string(); })
        .Bindable("NightModeLockLevel", [](const Self&) { return int{Game::Info().Matches().NightModeLevelLock()}; })
        .Bindable("NightModeLocked",
                  [](const Self&) { return PlayerLevel() < Game::Info().Matches().NightModeLevelLock(); })
        .Bindable("NightModeIsOn", [](const Self&) { return IsNight(); })
        .Bindable("FirstGameEnter",
                  [](const Self&) {
                      return Game::ProfileCache().Stats().MatchPlayed() == 0 &&
                             !Game::Info().FeatureToggles().Match_BypassOnboarding;
                  })
        .Callable("ToggleDayNight", &Self::ToggleDayNight)
        .Callable("OpenMap", &Self::OpenMap)
        .Callable("PlayOnboaring", &Self::PlayOnboaring);
    DescribeShortcuts(type);
}

void GlobalMapTeamWindow::DescribeShortcuts(TypeBuilder<GlobalMapTeamWindow>& type) {
    using Self = GlobalMapTeamWindow;
    using Self = GlobalMapTeamWindow;
    type.Callable("OpenSkins", [](Self&) { MetaGameView::Current().SkinsWindow().Open(); })
        .Callable("OpenArsenal", [](Self&) { MetaGameView::Current().ArsenalWindow().Open(); })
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
        .Callable(
            "OpenAllChallenges",
            [](Self&) { MetaGameView::Current().ChooseMatchWindow().Open(&Game::Info().Matches().ChallengesGroup()); })
        .Callable("OpenArenaSearch", [](Self&) { MetaGameView::Current().ArenaWindow().Open(); })
        .Callable("OpenPrivateMatch", [](Self&) { MetaGameView::Current().MatchBrowserWindow().Open(); })
        .Callable("PlayFastBattle", [](Self&) { MetaGameView::Current().PlayFastBattle(false); });
}

int GlobalMapTeamWindow::MapLockedLevel(int index) const {
    int level = UINT8_MAX;
    for (const MatchInfo* match : Game::Info().Matches().MultiplayerGroup().GetMatches()) {
        if (match->MapId() == MapAt(index)) level = std::min(level, match->LevelLock());
    }
    return level;
}

std::string GlobalMapTeamWindow::MapOnlineCount(int index) const {
    if (IsOffline()) return "-";
    const float players =
        static_cast<float>(Game::Network().OnlineCount()) * MapAt(index).RequiredInfo<MapInfo>().FakeOnlineWeight;
    return WindowHeaderViewModel::FormatOnlineCount(Truncate(RoundHalfEven(players)));
}

void GlobalMapTeamWindow::OpenMap(Object& point) {
    const DataStore* store = point.Get<DataStore>();
    if (store && !store->DataInt().empty()) {
        MetaGameView::Current().BattlesLocationWindow().Open(MapAt(store->DataInt().front()));
    } else {
        MetaGameView::Current().BattlesChallengeWindow().Open();
    }
}

void GlobalMapTeamWindow::PlayOnboaring(bool free) {
    Prefs::SetInt("Tutorial_TypeChoosed", free ? 2 : 1);
    MetaGameView::Current().PlayFastBattle(true);
}

void GlobalMapTeamWindow::ToggleDayNight() {
    Game::MatchMakerCache().SwitchDayNight();
    CrossfadePictures();
    RebindProperty("NightModeIsOn");
}

void GlobalMapTeamWindow::CrossfadePictures() {
    Tween::KillOwnedBy(this);
    Tween::To(this, _dayMap->Alpha(), IsNight() ? 0.0f : 1.0f, kCrossfadeSeconds, [this](float day) {
        _dayMap->SetAlpha(day);
        _nightMapMap->SetAlpha(1 - day);
    });
}

void GlobalMapTeamWindow::Show(bool fromHistory) {
    UIWindow::Show(fromHistory);
    CrossfadePictures();
}

void GlobalMapTeamWindow::OnDisable() {
    if (GameView::Meta()) GameView::DisableBlackout(GameView::Meta()->TicketBlackout);
}

}  // namespace lobby_ui
