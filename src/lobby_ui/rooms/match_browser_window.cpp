/*
 * Lists the public matches and offers three ways on: a click on a row, a typed room code, or a new
 * private room. Show spawns Refresh, which awaits the match maker's answer and then rebinds
 * MatchBrowserItems; that getter builds its rows from the match maker cache. Each row keeps a copy
 * of its match and hands the match type to the callback it was set up with.
 */
#include "lobby_ui/rooms/match_browser_window.h"

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/rooms/private_match_window.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {

void MatchBrowserItemViewModel::Describe(TypeBuilder<MatchBrowserItemViewModel>& type) {
    using Self = MatchBrowserItemViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("Name", [](const Self& self) { return self._match.Leader; })
        .Bindable("Match", [](const Self& self) { return std::string(EnumName(self._info->Intencity())); })
        .Bindable("Map", [](const Self& self) { return Game::LocalizerFunc(self._info->MapId().LocalizeNameKey()); })
        .Bindable("PlayersCount", &Self::PlayersCount)
        .Bindable("TimeToJoin", &Self::TimeToJoin)
        .Callable("OnClickJoin", &Self::OnClickJoin);
}

void MatchBrowserItemViewModel::Setup(const RunningMatch& match, Callback<EntityType> onJoinMatch) {
    _match = match;
    _onClickJoinMatch = std::move(onJoinMatch);
    // Relies on the type being a known match, which RunningMatchItems has filtered for.
    _info = &match.MatchType.RequiredInfo<MatchInfo>();
    _settings = &_info->GetMatchSettingForLevel(PlayerLevel());
    // Comes last: the bound getters dereference _info and _settings, which are null before the
    // first Setup.
    MakeBindReadyAndRebindAll();
}

std::string MatchBrowserItemViewModel::PlayersCount() const {
    const int seats = GetPlayerCount(_settings->Players);
    // Shows seats taken, not seats left: 10 seats with 3 left give "7/10".
    return Format("{0}/{1}", seats - _match.SeatsLeft, seats);
}

std::string MatchBrowserItemViewModel::TimeToJoin() const {
    // The cast drops the fraction, so 12.9 seconds read "12 sec".
    return Format("{0} sec", static_cast<int64_t>((_match.TimeToJoin - DateTime::UtcNow()).TotalSeconds()));
}

void MatchBrowserWindow::Describe(TypeBuilder<MatchBrowserWindow>& type) {
    using Self = MatchBrowserWindow;
    type.Base<UIWindow>()
        .Bindable("MatchBrowserItems", &Self::MatchBrowserItems)
        .Bindable(
            "InputMatchId", [](const Self& self) { return self.InputMatchId; },
            [](Self& self, std::string code) { self.InputMatchId = std::move(code); })
        .Callable("JoinMatch", &Self::JoinMatch)
        .Callable("OpenPrivateMatch", &Self::OpenPrivateMatch);
}

void MatchBrowserWindow::Show(bool fromHistory) {
    UIWindow::Show(fromHistory);
    Spawn(Refresh());
}

Task<> MatchBrowserWindow::Refresh() {
    co_await Game::MatchMakerApi().GetPublicMatches(PlayerLevel(), kDefaultCountry);
    // Only after the await, since the rows are read from the cache and not from this reply.
    RebindProperty("MatchBrowserItems");
}

Collection RunningMatchItems(const Callback<EntityType>& onJoinMatch) {
    // The match maker may list a match of a newer release, which this one cannot show or start.
    std::vector<RunningMatch> known = Game::MatchMakerCache().OpenMatches();
    std::erase_if(known, [](const RunningMatch& match) {
        // Exists goes first, so TypedInfo is asked only about types in the design data; null there
        // means the type isn't a match.
        return !match.MatchType.Exists() || !match.MatchType.TypedInfo<MatchInfo>();
    });
    // Each row gets its own copy of the callback. It is captured by value because the parameter is
    // only a reference, which may end before the rows are built.
    return Collection::Of<MatchBrowserItemViewModel>(
        known,
        [onJoinMatch](MatchBrowserItemViewModel& item, const RunningMatch& match) { item.Setup(match, onJoinMatch); });
}

Collection MatchBrowserWindow::MatchBrowserItems() const {
    return RunningMatchItems([](EntityType matchType) {
        MetaGameView::Current().StartMatchDirect(Game::ProfileCache().PublicId(), matchType, EPrivateMode::Public);
    });
}

void MatchBrowserWindow::JoinMatch() {
    // Empty input is ignored here; a code that decodes to 0 is turned down by JoinMatchAsync.
    if (!InputMatchId.empty()) Spawn(PrivateMatchWindow::JoinMatchAsync(MetaGameView::Current(), InputMatchId));
}

void MatchBrowserWindow::OpenPrivateMatch() {
    Spawn(PrivateMatchWindow::CreateMatchAsync(MetaGameView::Current()));
}

}  // namespace lobby_ui
