// The ways from the lobby into a battle.

#include "core/game/state_manager.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/world/map_info.h"
#include "lobby_service/matchmaker/match_maker.h"
#include "lobby_ui/shell/fast_battle.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {
namespace {

// The longest that the cover may stay. BehindBlackout takes it off sooner, when the request ends.
constexpr float kMatchBlackoutSeconds = 33;
constexpr int kJoinAttempts = 10;
constexpr float kJoinRetryDelay = 1;

// Any one of the three is enough to start the match on the device without asking the matchmaker.
bool IsPlayedOffline(const MatchInfo& match) {
    return match.LaunchOffline() || IsOffline() || NetworkManagerSettings::ConnectMode() == EConnectMode::LocalOnline;
}

// The action and the token are taken by value, so the coroutine keeps its own copies through the
// delay.
Task<> CallAfter(float seconds, CancellationToken token, std::function<void()> action) {
    co_await Delay(seconds, token);
    action();
}

/// Gives none when it is cancelled first.
Task<std::optional<EMessageStatus>> AskForPlace(PublicId publicId, EntityType matchType, EPrivateMode privateMode,
                                                std::string_view logLine, CancellationToken token) {
    const PlayerProfile& player = Game::ProfileCache();
    const ClientIdentity identity = ClientIdentity::Current();
    // The quest group follows from the map on which the match is played, and goes into the hash
    // below.
    const EQuestGroup group = MapsGdInfoSection::GetGroup(matchType.RequiredInfo<MatchInfo>().MapId());
    // The hash is built from the player's data and the identity values that the request also
    // carries. The last argument is the number that the coming match will have: after 7 matches
    // played it is 8.
    const int hash = MatchMaker::ExtractBattlePlayerData(player, group, identity.AppVersion, identity.InstallId,
                                                         identity.SessionKey, identity.AppKey, identity.AdvertisingId,
                                                         identity.AppsFlyerId, player.Stats().MatchPlayed() + 1)
                         .GetHashCode();
    Debug::LogLobby(logLine, matchType);

    // The task is kept in a local but not awaited. The answer that counts arrives through the
    // signal connected below.
    const Task<ApiResponse> request = Game::MatchMakerApi().StartMatch(
        matchType, publicId, privateMode, identity.InstallId, identity.ProtocolVersion, identity.AppVersion,
        identity.AppKey, identity.AdvertisingId, identity.AppsFlyerId, identity.SessionKey, identity.ContractKey, hash,
        kDefaultCountry);
    // Shared with the callback, which may outlive this task when it is dropped.
    const auto status = std::make_shared<std::optional<EMessageStatus>>();
    // There is no co_await between sending the request and connecting, so this coroutine does not
    // give up control before it listens for the answer.
    Game::LastMatchMakerMessageResult().Connect([status](EMessageStatus answer) { *status = answer; });
    // Ends on the answer or on cancellation, whichever comes first. Without the token, a cancelled
    // start would go on waiting for an answer that may not come.
    co_await WaitUntil([status, token] { return status->has_value() || token.IsCancelled(); });
    // Cancellation is checked before the answer, so an answer that came at the same moment is
    // dropped.
    if (token.IsCancelled()) co_return std::nullopt;
    co_return *status;
}

/// A room's battle may not exist yet when its players are told to join.
Task<EMessageStatus> AskToJoin(PublicId publicId, uint32_t matchId) {
    Debug::LogLobby("[Lobby] - JoinMatchAsync: match id {0}", matchId);
    const ClientIdentity me = ClientIdentity::Current();
    // Just an absent session is worth another try; any other reply, good or bad, ends the loop at
    // once. Ten attempts with a second after each add 10 seconds to the time of the requests
    // themselves.
    for (int attempt = 0; attempt < kJoinAttempts; ++attempt) {
        const ApiResponse reply = co_await Game::MatchMakerApi().JoinMatch(
            matchId, publicId, me.InstallId, me.ProtocolVersion, me.AppVersion, me.AppKey, me.AdvertisingId,
            me.AppsFlyerId, me.SessionKey, me.ContractKey, kDefaultCountry);
        if (reply.Status != EMessageStatus::SessionAbsent) co_return reply.Status;
        co_await Delay(kJoinRetryDelay);
    }
    co_return EMessageStatus::SessionAbsent;
}

/// Covers the screen, then sends the request, and uncovers it when the request ends, also if it is dropped.
template <class Answer>
Task<Answer> BehindBlackout(Handle<MetaGameView> lobby, EAlphaChanel alpha, std::function<Task<Answer>()> send) {
    // The ticket lives in the lobby and not in this coroutine, so requests that go through here
    // share one field.
    GameView::ShowBlackout(kMatchBlackoutSeconds, lobby->TicketBlackout, alpha);
    // Runs when the coroutine returns, throws or is destroyed while suspended. The lobby may be
    // gone by then, hence the check of the handle.
    const ScopeExit uncover([lobby] {
        if (lobby) GameView::DisableBlackout(lobby->TicketBlackout, 0);
    });
    // Awaiting here, inside the scope of the guard, keeps the screen covered until the answer is
    // in.
    co_return co_await send();
}

}  // namespace

// Without a delay the action runs before this method returns, and the token is not looked at. With
// a delay it runs later in a task of its own, so callers report success before the action has
// happened.
void MetaGameView::RunAfter(float seconds, CancellationToken token, std::function<void()> action) {
    seconds > 0 ? Spawn(CallAfter(seconds, token, std::move(action))) : action();
}

// The text is parsed before the task is spawned, so the caller's string need not outlive this
// call. The result of the start is dropped.
void MetaGameView::StartMatchDirect(const std::string& publicId, EntityType matchType, EPrivateMode privateMode) {
    Spawn(StartMatchAsync(PublicId::Parse(publicId), matchType, privateMode));
}

// The plain start: a visible cover, no delay before the battle and no way to cancel.
Task<bool> MetaGameView::StartMatchAsync(PublicId publicId, EntityType matchType, EPrivateMode privateMode) {
    return RequestMatch(publicId, matchType, privateMode, true, 0, {});
}

// For callers that show something of their own meanwhile: the cover is transparent, and the token
// can stop the start.
Task<bool> MetaGameView::StartMatchAsync(PublicId publicId, EntityType matchType, EPrivateMode privateMode,
                                         float delaySwitchStateToBattle, CancellationToken token) {
    return RequestMatch(publicId, matchType, privateMode, false, delaySwitchStateToBattle, token);
}

// True means that the battle has started or is scheduled. False covers a failure, a cancelled
// start and a match that is still being prepared, which callers tell apart by the prepare time
// left in the matchmaker cache.
Task<bool> MetaGameView::RequestMatch(PublicId publicId, EntityType matchType, EPrivateMode privateMode, bool dimScreen,
                                      float delay, CancellationToken token) {
    // After a start that failed, callers must not find an earlier reply's prepare time and wait for it.
    Game::MatchMakerCache().SetLastBattleDataReceived({});

    const MatchInfo& match = matchType.RequiredInfo<MatchInfo>();
    if (IsPlayedOffline(match)) {
        // A match without settings for the player's level is refused here, before anything is
        // scheduled.
        if (!match.HaveSettingsForLevel(PlayerLevel())) {
            Debug::LogError(Modules::Lobby,
                            "[Lobby] - StartMatchCore: Incorrect match to launch. {0} Dont have setting for level {1}",
                            matchType, PlayerLevel());
            co_return false;
        }
        // The match is captured by reference, so its record in the game data has to stay in place
        // until the delay is over.
        RunAfter(delay, token, [&match] { StartOfflineMatch(match); });
        co_return true;
    }

    const std::string_view logLine =
        dimScreen ? "[Lobby] - StartMatchAsync: match type {0}" : "[Lobby] - StartMatchCore: {0}";
    const auto status = co_await BehindBlackout<std::optional<EMessageStatus>>(
        this, dimScreen ? EAlphaChanel::Translucent : EAlphaChanel::Transparent,
        [=] { return AskForPlace(publicId, matchType, privateMode, logLine, token); });
    // Checked again after the wait: a token cancelled once the answer was in must still stop the
    // start.
    if (token.IsCancelled()) co_return false;
    // An empty status is not equal to Ok, so it falls through both checks and returns false
    // without an error in the log.
    if (status == EMessageStatus::Ok) co_return EnterIfPrepared("StartMatchCore", delay, token);
    if (status) Game::LogError(Format("respond - {0}, code: {1}", EnumName(*status), static_cast<int>(*status)));
    co_return false;
}

void MetaGameView::JoinMatchDirect(const std::string& publicId, uint32_t matchId) {
    Spawn(JoinMatchDirectAsync(PublicId::Parse(publicId), matchId));
}

// Unlike a start, a join has no token and no delay. It shares the cover and the final step with
// RequestMatch.
Task<bool> MetaGameView::JoinMatchDirectAsync(PublicId publicId, uint32_t matchId) {
    const EMessageStatus status = co_await BehindBlackout<EMessageStatus>(this, EAlphaChanel::Translucent,
                                                                          [=] { return AskToJoin(publicId, matchId); });
    if (status == EMessageStatus::Ok) co_return EnterIfPrepared("JoinMatchAsync", 0, {});
    // An absent session after all attempts is an expected outcome for a room, so it is not logged
    // as an error.
    if (status != EMessageStatus::SessionAbsent) {
        Game::LogError(
            Format("[Lobby]-[JoinMatchAsync] respond - {0}, code: {1}", EnumName(status), static_cast<int>(status)));
    }
    co_return false;
}

// Relies on the battle data that came with an Ok reply. A prepare time of 20 is logged and gives
// false, leaving the data in the cache for the caller to wait on; a time of 0 goes on to the
// battle and gives true.
bool MetaGameView::EnterIfPrepared(std::string_view request, float delay, CancellationToken token) {
    const BattleConnectData& battle = Game::MatchMakerCache().LastBattleDataReceived();
    if (battle.PrepareTime != 0) {
        Debug::LogLobby("[Lobby]-[{0}] Match maker return result Ok, wait for {1} sec prepare time, match id {2}",
                        request, battle.PrepareTime, battle.SessionId);
        return false;
    }
    Debug::LogLobby("[Lobby]-[{0}] Match maker return result Ok, load match id {1}", request, battle.SessionId);
    RunAfter(delay, token, [] { Game::SwitchStateToBattle(); });
    return true;
}

void MetaGameView::StartOfflineMatch(const MatchInfo& match) {
    // A match marked as day only overrides the environment in the matchmaker cache, which decides
    // in the other cases.
    const bool dayOnly = match.GetMatchSettingForLevel(PlayerLevel(), true).DayOnly;
    Game::StartOfflineMatch(match, dayOnly ? EMapAppearance::Day : Game::MatchMakerCache().Environment());
}

// Goes around RequestMatch: no connection check, no check of the level's settings, no cover and no
// delay.
void MetaGameView::PlayPve(EntityType match) {
    StartOfflineMatch(match.RequiredInfo<MatchInfo>());
}

// The feature toggle switches onboarding off whatever the count. Otherwise, with 5 onboarding
// matches, a player with 4 played is still in it and one with 5 is not.
bool MetaGameView::IsOnboarding() const {
    const int64_t played = Game::ProfileCache().Stats().MatchPlayed();
    return !Game::Info().FeatureToggles().Match_BypassOnboarding &&
           played < Game::Info().Matches().OnBoardingGroup().MatchesCount();
}

void MetaGameView::GoFightFast(bool direct) {
    const PlayerProfile& player = Game::ProfileCache();
    // During onboarding the number of matches played is the index of the next one, so they come in
    // order. IsOnboarding has just shown that this index is below the count, which keeps the
    // lookup in range.
    const EntityType match = IsOnboarding()
                                 ? Game::Info().Matches().OnBoardingGroup()[player.Stats().MatchPlayed()].Type()
                                 : DrawFastBattle(PlayerLevel(), Game::MatchMakerCache().Environment());
    if (match.IsNone()) return Debug::LogError("[MainWindow] - GoFightFast: there is no match to draw");
    // A press while another state is loading is ignored, so that it does not start a second match.
    if (Game::StateManager().IsLoading()) return;
    direct ? StartMatchDirect(player.PublicId(), match, EPrivateMode::Public) : StartMatch(match, true);
}

}  // namespace lobby_ui
