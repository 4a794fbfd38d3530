// The battle world's side towards the game modes and the battle protocol.

#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "battle_protocol/client/client_update_system.h"
#include "battle_protocol/messages/battle_api_transcoder.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "core/game/state_manager.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/messages/binary_loop_back.h"
#include "gamedata/matches/match_info.h"
#include "modes/machine/base_game_mode_system.h"
#include "modes/results/match_result_manager.h"
#include "modes/session/mode_components.h"

namespace battle {
namespace {

/// The way of a client's requests to a server in the same process: encoded, held for a frame, and decoded again.
struct LocalServerLink : Pinned {
    // Closes a ring. A request goes from the transcoder through the compressor into the loop-back;
    // when that is read, the bytes come back through the same compressor to the same transcoder,
    // which calls the receiver.
    explicit LocalServerLink(MatchResultManager& results) : Receiver(results) {
        Compressor.SetSender(&LoopBack);
        LoopBack.SetReceiver(&Compressor);
        Compressor.SetReceiver(&Transcoder);
    }

    // The members hold one another's addresses, so the link has to stay where it was built. The
    // transcoder stands last because it is built from two of the others, and so it is also the
    // first to be destroyed.
    BattleApiReceiver Receiver;
    BinaryLoopBack LoopBack;
    Lz4MessageCompressionTransceiver Compressor;
    BattleApiTranscoder<> Transcoder{&Compressor, &Receiver};
};

template <class Ext>
const Ext& ModeSettingsOf(EntityType matchId) {
    // A mode that needs settings cannot be set up without them, so a missing extension throws with
    // the match's id. The result refers into the match's own info and is not a copy.
    const Ext* ext = matchId.RequiredInfo<MatchInfo>().ExtAs<Ext>();
    if (!ext) throw std::invalid_argument(Format("The match {0} lacks the settings of its mode", matchId));
    return *ext;
}

/// The component decides which mode system steps the session.
void AddModeComponents(const SafeEntityManager& manager, Entity session, uint16_t sessionId, EntityType matchId,
                       EGameMode mode) {
    const auto add = [&](const auto& component) { manager.AddComponentData(session, component); };
    // The scored variants get the same component as the plain ones; what tells them apart is the
    // mode in the session's settings. A new mode needs a case here, as a value without one adds
    // nothing.
    switch (mode) {
        case EGameMode::DeathMatch:
        case EGameMode::ScoredDeathMatch: return add(DMGameModeData());
        case EGameMode::TeamDeathMatch:
        case EGameMode::ScoredTeamDeathMatch: return add(TDMGameModeData());
        case EGameMode::Duel: return add(DuelGameModeData());
        case EGameMode::DeathMatchLastStand:
            return add(LastStandGameModeData{ModeSettingsOf<MatchInfoExtLastStand>(matchId).LifesCount});
        // The one case with two components: the lives come from the match's last-stand settings,
        // the team rules from the component that team deathmatch uses. A query for either
        // component alone also matches this session.
        case EGameMode::TeamDeathMatchLastStand:
            add(LastStandGameModeData{ModeSettingsOf<MatchInfoExtLastStand>(matchId).LifesCount});
            return add(TDMGameModeData());
        case EGameMode::PveMobWaves: return add(PveMobWavesGameModeData());
        case EGameMode::PveShootTargets:
            return add(PveRandomTargetsGameModeData(sessionId, ModeSettingsOf<MatchInfoExtPvERandomTargets>(matchId)));
        case EGameMode::PveSimple:
            return add(PveSimpleGameModeData(sessionId, ModeSettingsOf<MatchInfoExtPvESimple>(matchId)));
        case EGameMode::RoyalSandbox: return add(RoyalSandboxGameModeData());
    }
}

}  // namespace

/// The `_battleClientDistributor`: made on first use and kept for the whole run, whatever the world.
BattleClientDistributor& Game::BattleClientDistributor() {
    return Service<battle_protocol::BattleClientDistributor>();
}

Task<> GameWorld::InitBattleApi() {
    const bool isServer = Game::StateManager().WorldData.StartData.SessionId == 0;
    // Called with or without a server world. Without one no loop-back is made, and the result goes
    // unused here.
    auto clientApi = InitBattleClientApi();
    if (EntityWorld* server = _battleServerWorld.World()) {
        // The mode systems get to know this world before the link exists, so no request can reach
        // them earlier than that.
        for (BaseGameModeSystem* mode : BaseGameModeSystem::AllOf(*server)) mode->Init(*this);
        ConnectLoopBack(*server, std::move(clientApi));
    }
    Debug::Log("[GameWorld] - InitBattleApi");
    // The hook is copied into the coroutine on purpose: a lambda's captures live in its function
    // object, so they must outlast the wait even if the hook is assigned anew meanwhile.
    if (const auto additional = AdditionalApiInit()) co_await additional();
    if (isServer) {
        Debug::Log(
            "[GameWorld] - GetSession_OnGameWorldReady: Started without session id so we SERVER waiting "
            "connections...");
    }
}

void GameWorld::ConnectLoopBack(EntityWorld& server, std::shared_ptr<IBattleClientApi> clientApi) {
    // The link has two kinds of owner, the receive system's callback and the API pointer below,
    // and lives until both have let go.
    const auto link = std::make_shared<LocalServerLink>(*_matchResultManager);
    // The receiver answers through the same client API that is kept below as the local one. It may
    // be null, as the base class supplies none.
    link->Receiver.ClientApi = clientApi;
    // Requests are not handled inside the caller's call: they wait in the loop-back until the
    // server's receive system runs its receivers. That system must already exist in the server's
    // world.
    server.GetExistingSystem<AsyncReceive>()->Receivers().Connect([link] { link->LoopBack.ReadMessages(); });
    // This pointer shares ownership of the whole link but points at its transcoder, so whoever
    // holds the API also keeps the compressor, loop-back and receiver alive.
    _localBattleApi = {link, &link->Transcoder};
    _localBattleClientApi = std::move(clientApi);
    ResetApiToLocal();
}

Entity GameWorld::SpawnServerSession(uint32_t matchSession, uint16_t battleSession, EntityType matchId, uint8_t level,
                                     uint8_t tier, uint8_t playersMatched, const BattleMatchSetting& matchSetting,
                                     Guid battleKey, Guid autoTestKey) {
    constexpr int kSecondsToWindUp = 60;
    Debug::Log("[{0}] - SpawnServerSession: match session: {1}  battle session: {2}, world {3}, mode {4}", "GameWorld",
               matchSession, battleSession, _battleServerWorld.RequireWorld().Name(), EnumName(matchSetting.Mode()));
    GameModeData data(matchSetting, matchSession, true, battleSession, level, tier, battleKey, autoTestKey);
    // The state and the number of players are set before the session is created from this data.
    data.SetState(GameMode::EState::Init);
    data.GamersMatched = playersMatched;
    const Entity session = EntitiesWorld::CreateSession(_battleServerWorld, data);
    AddModeComponents(_battleServerWorld, session, battleSession, matchId, matchSetting.Mode());
    // Only ever moves later. A session of 300 seconds gives an end 360 seconds from now; one of
    // 120 seconds spawned half a minute after it would end earlier, at 210, and changes nothing.
    _lastSessionEnd = std::max(_lastSessionEnd,
                               DateTime::UtcNow() + TimeSpan::FromSeconds(matchSetting.Duration() + kSecondsToWindUp));
    return session;
}

void GameWorld::SendStartPlay(std::string publicId, uint32_t matchSession, Guid joinKey) {
    Debug::LogBoot("[GameWorld] - SendStartPlay: uid {0} : match session id {1}", publicId, matchSession);
    // Kept for the retry, which has to repeat the same request.
    _clientStartPlayData = {publicId, matchSession, joinKey};
    // Subscribes before sending, so that an answer cannot come before its listener. Overriding
    // replaces a listener left from an earlier request that got no answer.
    Game::BattleClientDistributor().SubscribeOnce(EBattleApiMessage::StartPlay, {this, &GameWorld::OnStartPlayResponse},
                                                  true);
    Linked(Game::BattleApi().get()).StartPlay(publicId, matchSession, joinKey, false);
}

void GameWorld::OnStartPlayResponse(EMessageStatus status) {
    constexpr float kRetrySeconds = 0.1f;
    Debug::Log("[GameWorld] - StartPlay_Response: {0}", EnumName(status));
    switch (status) {
        case EMessageStatus::SessionNotReadyYet:
            // The distributor drops a subscriber once it has called it, so each retry goes through
            // the whole of `SendStartPlay` and subscribes again. The number of tries has no limit;
            // their rate stays at about ten a second.
            return Game::Timeline().AddAction({this,
                                               [this] {
                                                   const StartPlayData start = _clientStartPlayData;
                                                   SendStartPlay(start.PublicId, start.MatchSession, start.JoinKey);
                                               }},
                                              kRetrySeconds);
        case EMessageStatus::SessionEnded:
        case EMessageStatus::SessionAbsent:
        case EMessageStatus::SessionLeaved:
        case EMessageStatus::ServerFail: Game::LogInfo(status); return HardQuit();
        case EMessageStatus::IncorrectArguments:
            Game::LogInfo(Game::LocalizerFunc("Common/Dict/PlayerWasNotFound"));
            return HardQuit();
        // Any other status, `Ok` among them, ends the wait, with nothing left to do here.
        default: return;
    }
}

void GameWorld::RequestOnlineQuit() {
    // The caller does not wait for the results; the coroutine goes on by itself and quits at its
    // end.
    Spawn(QuitWithResults());
}

Task<> GameWorld::QuitWithResults() {
    constexpr float kPatienceSeconds = 10;
    Debug::Log("[GameWorld] - RequestOnlineQuit from client");
    OnRequestQuit();
    const PlayerId player = LocalSessionSystem() ? LocalSessionSystem()->PlayerId() : PlayerId::Null;
    // Without a client's session, a seat (the request names the seat, which a null id has none of) or a battle stack
    // there is nobody to name or to ask, and a throw here would keep the player in the battle.
    if (const auto& battleApi = Game::BattleApi(); battleApi && !player.IsNull()) battleApi->RequestBattleExit(player);
    // Asked at 100, the player leaves at 110 at the latest. Results that are already there end the
    // wait at once. The wait runs even if no request could be sent.
    const float deadline = Time::Now() + kPatienceSeconds;
    co_await WaitUntil(
        [deadline] { return Game::BattleClientDistributor().BattleResults() || Time::Now() >= deadline; });
    HardQuit();
}

}  // namespace battle
