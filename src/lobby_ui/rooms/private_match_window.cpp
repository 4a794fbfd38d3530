/*
 * Runs a private room, from making or joining it to entering its battle. CreateMatchAsync and
 * JoinMatchAsync first make sure of the maps, clear the last battle data, send their request and
 * open the window on the data that came back. RefreshPlayersListAsync then polls the room, and
 * updates of the match list reach the window through TakeListing, which may start the battle or
 * drop the room. The room's id is kept in LobbyMemory, outside the window, and 0 there means no
 * room.
 */
#include "lobby_ui/rooms/private_match_window.h"

#include "engine/frame/time.h"
#include "engine/input/input.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/text/string_extensions.h"
#include "gamedata/design_data.h"
#include "lobby_service/matchmaker/match_maker.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/rooms/download_all_maps_window.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/lobby_memory.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/world_map/match_tab.h"

namespace lobby_ui {
namespace {

/// A room that was only just made may not be known to the service yet.
struct Patience {
    // With these defaults a request gives up after 5 pauses of 0.1 s, about half a second besides
    // the time of the calls.
    int Tries = 5;
    float Pause = 0.1f;
};

// Ten pauses of 0.33 s give a join some 3.3 s for the room to become known.
constexpr Patience kJoinPatience{10, 0.33f};
constexpr EntityType kFirstRoomMatch = EntityType::GetMatchType(EMatchGroup::Challenges, 1);
constexpr float kPauseAfterLeaving = 0.5f;
constexpr float kSetupDelay = 2;
constexpr float kPollPeriod = 5;
constexpr float kBattleJoinPeriod = 10;
constexpr float kBattleStartGrace = 1;

/// 0 outside a room.
uint32_t& RoomId() {
    // Returned by reference because callers also assign through it. The service holds it, so the
    // room outlives any one window.
    return Service<LobbyMemory>()._matchId;
}

uint32_t DecodeRoomCode(const std::string& code) {
    // Base 36 counts 0-9 and then a-z, so "1a" is 36 + 10 = 46. Callers take 0 for a code that
    // names no room.
    return Base36::Decode(code);
}

// Repeats only while the service answers SessionAbsent; any other status, errors included, is
// returned at once. The request is a function so that each try makes a new call, and it is taken
// by value so that it lives across the waits.
Task<EMessageStatus> SendToRoom(std::function<Task<ApiResponse>(IMatchMakerApi&)> request, Patience patience = {}) {
    for (int attempt = 0; attempt < patience.Tries; ++attempt) {
        const ApiResponse reply = co_await request(Game::MatchMakerApi());
        if (reply.Status != EMessageStatus::SessionAbsent) co_return reply.Status;
        co_await Delay(patience.Pause);
    }
    co_return EMessageStatus::SessionAbsent;
}

Task<> LeaveRoom() {
    if (RoomId() == 0) co_return;
    co_await SendToRoom(
        [](IMatchMakerApi& api) { return api.LeaveMatch(RoomId(), PlayerPublicId(), kDefaultCountry); });
    // Cleared only after the request, which reads the id anew on each try, and whatever the reply
    // was.
    RoomId() = 0;
}

Task<bool> EnsureAllMaps(MetaGameView& lobby) {
    if (DownloadAllMapsWindow::IsAllMapsDownloaded(lobby)) co_return true;
    // Closing the window doesn't prove that the maps arrived, so they are checked again
    // afterwards.
    co_await lobby.DownloadAllMapsWindow().Open().WaitClose();
    if (DownloadAllMapsWindow::IsAllMapsDownloaded(lobby)) co_return true;
    Game::LogWarning("Need To Download All Maps");
    co_return false;
}

Task<> OpenReceivedRoom(MetaGameView& lobby) {
    // Hands over the last battle data, from which EnterRoom takes the room, so callers must have
    // their reply before they call this.
    co_await lobby.PrivateMatchWindow().Open(Game::MatchMakerCache().LastBattleDataReceived()).WaitOpenView();
}

template <class Enum>
std::string DictionaryWord(Enum value) {
    // The enum's name is the last part of the key: Ready looks up "Common/Dict/Ready".
    return Game::LocalizerFunc("Common/Dict/" + EnumName(value));
}

}  // namespace

void PrivateMatchPlayerViewModel::Describe(TypeBuilder<PrivateMatchPlayerViewModel>& type) {
    using Self = PrivateMatchPlayerViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("Nickname", [](const Self& self) { return self._player.Nickname; })
        .Bindable("State", [](const Self& self) { return DictionaryWord(self._player.State); });
}

void PrivateMatchPlayerViewModel::Setup(const RunningMatch::Player& player) {
    _player = player;
    MakeBindReadyAndRebindAll();
}

void PrivateMatchWindow::Describe(TypeBuilder<PrivateMatchWindow>& type) {
    using Self = PrivateMatchWindow;
    type.Base<UIWindow>()
        .Field("_matchTab", &Self::_matchTab)
        .Field("_confirmLeavePopup", &Self::_confirmLeavePopup)
        .Bindable("Players", &Self::Players)
        .Bindable("MatchId", &Self::MatchId)
        .Bindable("Joined", &Self::Joined)
        .Bindable("IsAdmin", &Self::IsAdmin)
        .Bindable("IsAdminReady", &Self::IsAdminReady)
        .Bindable("IsMatchStarting", &Self::IsMatchStarting)
        .Bindable("MatchTimer", &Self::MatchTimer)
        .Bindable("IsGuest", [](const Self& self) { return !self.IsAdmin(); })
        .Bindable("MatchType", [](const Self& self) { return self._matchType.ToString(); })
        .Bindable("MatchState", [](const Self& self) { return DictionaryWord(self._match.State); })
        .Bindable("MatchPlayType", &Self::MatchPlayType, &Self::SetMatchPlayType)
        .Bindable(
            "InputMatchId", [](const Self& self) { return self.InputMatchId; },
            [](Self& self, std::string code) { self.InputMatchId = std::move(code); })
        .Callable("SetReady", [](Self& self) { self.Spawn(self.SetReadyAsync()); })
        .Callable("LaunchMatch", [](Self& self) { self.Spawn(self.LaunchMatchAsync()); })
        .Callable("LeaveMatch", [](Self& self) { self.Spawn(self.LeaveMatchAsync()); })
        .Callable("PrepareMatch", [](Self&) {})
        .Callable("JoinMatch", [](Self&) {})
        .Callable("OpenInviteFriend",
                  [](Self& self) { MetaGameView::Current().FriendListWindow().Open(self.MatchId()); })
        .Callable("CopyMatchId", [](Self&) { Input::SetClipboard(Base36::Encode(RoomId())); });
}

bool PrivateMatchWindow::IsInviteValid(const std::string& matchCodeString) {
    // Tests only the form of the code; whether such a room exists is learnt by joining.
    return DecodeRoomCode(matchCodeString) != 0;
}

// The window that shows the current room. JoinMatchAsync leaves an old room through it, so that
// the window closes as well.
Handle<PrivateMatchWindow> PrivateMatchWindow::_activeWindow;

bool PrivateMatchWindow::IsInRoom(const std::string& matchCodeString) {
    // The test against 0 matters: a bad code decodes to 0 too and would otherwise match being in
    // no room.
    return _activeWindow && RoomId() != 0 && RoomId() == DecodeRoomCode(matchCodeString);
}

Task<> PrivateMatchWindow::CreateMatchAsync(MetaGameView& metaGameView) {
    if (!co_await EnsureAllMaps(metaGameView)) co_return;
    const PlayerProfile& player = Game::ProfileCache();
    const ClientIdentity identity = ClientIdentity::Current();
    const auto group = static_cast<EQuestGroup>(kFirstRoomMatch.RequiredInfo<MatchInfo>().Intencity());
    // Built from the profile and the client's identity, counting the coming match as already
    // played, and sent along with the request.
    const int hash = MatchMaker::ExtractBattlePlayerData(player, group, identity.AppVersion, identity.InstallId,
                                                         identity.SessionKey, identity.AppKey, identity.AdvertisingId,
                                                         identity.AppsFlyerId, player.Stats().MatchPlayed() + 1)
                         .GetHashCode();
    // Emptied first, so that a SessionId of 0 after the answer means that no room came. Old data
    // would open the previous room.
    Game::MatchMakerCache().SetLastBattleDataReceived({});
    const Task<ApiResponse> request = Game::MatchMakerApi().StartMatch(
        kFirstRoomMatch, PlayerPublicId(), EPrivateMode::Private, identity.InstallId, identity.ProtocolVersion,
        identity.AppVersion, identity.AppKey, identity.AdvertisingId, identity.AppsFlyerId, identity.SessionKey,
        identity.ContractKey, hash, kDefaultCountry);
    // Shared with the callback, which may outlive this task when its owner goes first.
    const auto status = std::make_shared<std::optional<EMessageStatus>>();
    Game::LastMatchMakerMessageResult().Connect([status](EMessageStatus answer) { *status = answer; });
    // Any answer ends the wait. Its value isn't examined; the session id below decides whether
    // there is a room to open.
    co_await WaitUntil([status] { return status->has_value(); });
    if (Game::MatchMakerCache().LastBattleDataReceived().SessionId == 0)
        co_return Game::LogInfo(EMessageStatus::SessionAbsent);
    co_await OpenReceivedRoom(metaGameView);
}

Task<EMessageStatus> PrivateMatchWindow::JoinMatchAsync(MetaGameView& metaGameView, std::string matchCodeString) {
    const uint32_t room = DecodeRoomCode(matchCodeString);
    // Comes before the map check, so a bad code doesn't open the download window.
    if (room == 0) co_return EMessageStatus::IncorrectArguments;
    if (!co_await EnsureAllMaps(metaGameView)) co_return EMessageStatus::DataNotAvailable;
    if (RoomId() != 0) {
        PrivateMatchWindow* window = _activeWindow.Get();
        // The window's own way out also clears its players and closes it. With no window left,
        // only the service is told and the id cleared.
        co_await (window ? window->LeaveMatchAsync() : LeaveRoom());
        co_await Delay(kPauseAfterLeaving);
    }

    Game::MatchMakerCache().SetLastBattleDataReceived({});
    const EMessageStatus status = co_await SendToRoom(
        [room](IMatchMakerApi& api) {
            const ClientIdentity me = ClientIdentity::Current();
            return api.JoinMatch(room, PlayerPublicId(), me.InstallId, me.ProtocolVersion, me.AppVersion, me.AppKey,
                                 me.AdvertisingId, me.AppsFlyerId, me.SessionKey, me.ContractKey, kDefaultCountry);
        },
        kJoinPatience);
    if (status == EMessageStatus::Ok) co_await OpenReceivedRoom(metaGameView);
    // Still absent after all the tries means that the code leads to no room, so the caller gets
    // SessionIncorrect.
    co_return status == EMessageStatus::SessionAbsent ? EMessageStatus::SessionIncorrect : status;
}

std::string PrivateMatchWindow::MatchId() const {
    return ToLower(Base36::Encode(RoomId()));
}

bool PrivateMatchWindow::Joined() const {
    return RoomId() != 0;
}

bool PrivateMatchWindow::IsAdmin() const {
    // The first player listed leads the room. The answer turns false while the match is starting,
    // which takes the leader's controls away for that time.
    return !_players.empty() && _players.front().Id == PlayerPublicId() && !IsMatchStarting();
}

bool PrivateMatchWindow::IsAdminReady() const {
    return IsAdmin() && _players.front().State == RunningMatch::Player::EState::Ready;
}

std::string PrivateMatchWindow::MatchTimer() const {
    if (_match.State != EMatchState::Run && _match.State != EMatchState::Starting) return "0";
    // A running match counts down to the end of joining, a starting one to its start. A time
    // already past shows as 0.
    const DateTime due = _match.State == EMatchState::Run ? _match.TimeToJoin : _match.StartTime;
    return Format("{0:N0}", std::max(0.0, (due - DateTime::UtcNow()).TotalSeconds()));
}

Collection PrivateMatchWindow::Players() const {
    return Collection::Of<PrivateMatchPlayerViewModel>(
        _players, [](PrivateMatchPlayerViewModel& row, const RunningMatch::Player& player) { row.Setup(player); });
}

void PrivateMatchWindow::Show(bool fromHistory) {
    // A return from history keeps the room, the picks and the signal connections as they were.
    if (!fromHistory) EnterRoom();
    // From history too: a lobby loaded again after a battle shows the room in a new window.
    if (RoomId() != 0) _activeWindow = this;
    UIWindow::Show(fromHistory);
    RefreshPlayersList();
}

void PrivateMatchWindow::EnterRoom() {
    const auto& room = HistoryData().As<BattleConnectData>();
    // The id must be set before Show tests it to make this the active window.
    RoomId() = room.SessionId;
    _matchType = room.MatchType;
    // An empty cache equals neither true nor false, so the next Update is sure to set the tab's
    // lock.
    _isAdminCache.reset();
    // Forgets any earlier attempt, so the new room's battle can be joined without waiting out
    // kBattleJoinPeriod.
    _loadBattleStartedTime.reset();
    _isStartingMatch = false;
    _match = {};
    _players.clear();
    _matchTab->SetupMap({}, room.Level, true);
    _matchTab->SelectMatch(_matchType);
    // Connected after SelectMatch, so that the opening selection isn't taken for a pick by the
    // player.
    _matchTab->Selected.Connect(this, &PrivateMatchWindow::OnMatchPicked);
    Game::MatchMakerCache().MatchListUpdated.Connect(this, &PrivateMatchWindow::MatchMakerCacheOnMatchListUpdated);
}

void PrivateMatchWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    // In history the window stays connected and goes on taking listings; Show doesn't connect
    // again when it comes back from there.
    if (toHistory) return;
    _matchTab->Selected.Disconnect(this, &PrivateMatchWindow::OnMatchPicked);
    Game::MatchMakerCache().MatchListUpdated.Disconnect(this, &PrivateMatchWindow::MatchMakerCacheOnMatchListUpdated);
}

// Refuses while a match is starting and agrees outside a room. Inside a room it refuses as well
// but asks the player, and LeaveMatchAsync closes the window once leaving is confirmed.
bool PrivateMatchWindow::TryGoBack() {
    if (IsMatchStarting()) return false;
    if (!Joined()) {
        _activeWindow = {};
        return true;
    }
    _confirmLeavePopup->Open({.OnRightChoiceClick = {this, [this](ChoosePopupView&) { Spawn(LeaveMatchAsync()); }}});
    return false;
}

void PrivateMatchWindow::Update() {
    // The grace second lets the start time pass before the battle is joined. This runs each frame,
    // so the limit on repeats lies in JoinBattleUnlessJustTried.
    if (_match.State == EMatchState::Starting &&
        (DateTime::UtcNow() - _match.StartTime).TotalSeconds() >= kBattleStartGrace) {
        JoinBattleUnlessJustTried();
    }
    // The tab is rebound only when the leader's role changes, not every frame.
    if (_isAdminCache == IsAdmin()) return;
    _isAdminCache = IsAdmin();
    _matchTab->ViewModel().DisableLock = !IsAdmin();
    _matchTab->ViewModel().RebindAll();
}

void PrivateMatchWindow::JoinBattleUnlessJustTried() {
    // Update and TakeListing both come here, often for the same battle. After a try at 100 s,
    // calls up to and including 110 s are dropped.
    if (_loadBattleStartedTime && Time::Now() - *_loadBattleStartedTime <= kBattleJoinPeriod) return;
    _loadBattleStartedTime = Time::Now();
    MetaGameView::Current().JoinMatchDirect(Game::ProfileCache().PublicId(), RoomId());
}

Task<> PrivateMatchWindow::LeaveMatchAsync() {
    co_await NextFrame();
    co_await LeaveRoom();
    _players.clear();
    // Follows LeaveRoom, so MatchId is read with the id already at 0.
    RebindProperty({"MatchId", "Players"});
    _activeWindow = {};
    Close();
}

Task<> PrivateMatchWindow::SetReadyAsync() {
    if (!Joined()) co_return;
    co_await SendToRoom(
        [](IMatchMakerApi& api) { return api.SetReady(RoomId(), PlayerPublicId(), true, kDefaultCountry); });
    RebindProperty("Players");
}

void PrivateMatchWindow::SetMatchPlayType(int playType) {
    // A guest's choice is sent nowhere, and the room's next listing puts the room's own back.
    _customSettings.PlayType = static_cast<EPlayType>(playType);
    Spawn(SetupAsync());
}

void PrivateMatchWindow::OnMatchPicked(const MatchInfo& match) {
    // Shown at once, before it is sent. TakeListing doesn't put the room's match type over it
    // while the player leads.
    _matchType = match.Type();
    RebindProperty("MatchType");
    Spawn(SetupAsync());
}

// Sends the leader's choices once they have settled. Each call moves the shared deadline, and
// earlier calls wait for it too: picks at 0 s and 1.5 s set it to 3.5 s, the first wakes at 2.1 s
// and waits again, and both send at about 3.6 s with the same latest values.
Task<> PrivateMatchWindow::SetupAsync() {
    if (!IsAdmin()) co_return;
    _setupAsyncTime = Time::Now() + kSetupDelay;
    // A count, not a flag, since several calls may wait at once. Until it is back to 0,
    // TakeListing leaves _customSettings alone.
    ++_pendingSetups;
    const ScopeExit finish([self = Handle<PrivateMatchWindow>(this)] {
        if (self) --self->_pendingSetups;
    });
    // Makes the wake-up fall past the deadline, not a hair before it, which would cost another
    // short wait.
    constexpr float kSetupMargin = 0.1f;
    while (Time::Now() < _setupAsyncTime) co_await Delay(_setupAsyncTime - Time::Now() + kSetupMargin);
    // The room may have been left during the wait.
    if (!Joined()) co_return;
    co_await SendToRoom([this](IMatchMakerApi& api) {
        return api.SetupMatch(RoomId(), PlayerPublicId(), _matchType, _customSettings, kDefaultCountry);
    });
    RebindProperty("Players");
}

Task<> PrivateMatchWindow::LaunchMatchAsync() {
    _isStartingMatch = true;
    RebindProperty("IsMatchStarting");
    // Lifts the starting state on every way out, so a refused launch gives the leader the controls
    // back.
    const ScopeExit finish([self = Handle<PrivateMatchWindow>(this)] {
        if (!self) return;
        self->_isStartingMatch = false;
        self->RebindProperty("IsMatchStarting");
    });
    const EMessageStatus status = co_await SendToRoom(
        [](IMatchMakerApi& api) { return api.LaunchMatch(RoomId(), PlayerPublicId(), kDefaultCountry); });
    if (status != EMessageStatus::Ok) co_return;
    // The launch's answer names the session to follow from now on; a failed launch keeps the old
    // id.
    RoomId() = Game::MatchMakerCache().LastBattleDataReceived().SessionId;
    RebindProperty("MatchId");
    RefreshPlayersList();
}

Task<> PrivateMatchWindow::RefreshPlayersListAsync(CancellationToken token) {
    while (Joined() && IsOpened()) {
        // Only the status is used here; the listing itself arrives through MatchListUpdated.
        const EMessageStatus status =
            co_await SendToRoom([](IMatchMakerApi& api) { return api.GetPrivateMatches(RoomId(), kDefaultCountry); });
        // A room that was listed and is now unknown has ended or expired; its last listing would send the player to
        // its battle again and again.
        if (status == EMessageStatus::SessionAbsent && _match.MatchId == RoomId()) co_return ForgetRoom();
        co_await Delay(kPollPeriod, token);
    }
}

void PrivateMatchWindow::ForgetRoom() {
    // An empty match also keeps Update from trying to join the battle of the room just dropped. No
    // leave request is sent.
    _match = {};
    RoomId() = 0;
    Close();
}

void PrivateMatchWindow::MatchMakerCacheOnMatchListUpdated() {
    const std::vector<RunningMatch>& listed = Game::MatchMakerCache().OpenMatches();
    // Only the first entry is looked at. If it is another room, or there is none, the view empties
    // but RoomId stays, so a later listing can fill it again.
    if (!listed.empty() && listed.front().MatchId == RoomId()) {
        TakeListing(listed.front());
    } else {
        _match = {};
        _players.clear();
    }
    RebindAll();
}

void PrivateMatchWindow::TakeListing(const RunningMatch& listing) {
    // Stores the new listing and takes the level from the old one in a single step, so the map is
    // set up again only when the level differs.
    const uint8_t previousLevel = std::exchange(_match, listing).Level;
    // Must come before the IsAdmin calls below, which look at the first player.
    _players = listing.Players;
    if (listing.Level != previousLevel) _matchTab->SetupMap({}, listing.Level, true);
    // Guests follow the room's match type; the leader's own pick stands.
    if (listing.MatchType != _matchType && !IsAdmin()) {
        _matchType = listing.MatchType;
        _matchTab->SelectMatch(_matchType);
    }
    // A listing older than the leader's own pick, which is still to be sent, reverted the pick before it went out.
    if (_pendingSetups == 0 && listing.CustomSettings != _customSettings) {
        _customSettings = listing.CustomSettings;
        RebindProperty("MatchPlayType");
    }
    if (listing.State == EMatchState::Run) JoinBattleUnlessJustTried();

    const auto isThePlayer = [](const RunningMatch::Player& player) { return player.Id == PlayerPublicId(); };
    // A player missing from the listing is no longer in the room, so the id is dropped and the
    // window closed.
    if (std::none_of(listing.Players.begin(), listing.Players.end(), isThePlayer)) ForgetRoom();
}

}  // namespace lobby_ui
