// How a player gets into a battle: the match's session, a seat in it, and the welcome.

#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "battle_protocol/server/player_setup.h"
#include "core/game/state_manager.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/battle_storage.h"
#include "modes/results/match_result_manager.h"
#include "modes/seats/bot_seats.h"

namespace battle_protocol {
namespace {

constexpr float kSilenceBeforeTakeOver = 3;  // seconds
constexpr uint8_t kArenaHumansInBotSeats = 2;
constexpr uint8_t kTestTier = 5;

float ServerClock() {
    return static_cast<float>(Game::World()->ServerEntityManager().RequireWorld().ElapsedTime());
}

/// Whether the key is the one that the match maker drew for this entry. The comparison takes as long whatever the key.
bool ProvesSeat(const BattlePlayerData& entry, const Guid& joinKey) {
    uint8_t difference = 0;
    for (size_t at = 0; at < joinKey.Data.size(); ++at) difference |= entry.JoinKey.Data[at] ^ joinKey.Data[at];
    return difference == 0 && !entry.JoinKey.IsEmpty();
}

/// The null entity when no seat's player passes.
Entity FindSeat(const GameModeData& session, const auto& passes) {
    const SafeEntityManager manager = EntitiesWorld::GetEntityManager(session.SessionId());
    for (const Entity seat : EntitiesWorld::EnumeratePlayers(session.SessionId())) {
        if (passes(manager.GetComponentData<PlayerData>(seat))) return seat;
    }
    return {};
}

/// A bot's seat, or else a new one, or else the null entity. An arena spares its bots while it can add seats; once it
/// cannot, a late comer whom the match maker has let in takes a bot's seat, where sparing them still would leave a
/// matched player who proved the seat without any seat and without an answer.
Entity ChooseSeat(GameModeData& session) {
    const bool sparesBots = session.MatchId().IsSubCategory(EMatchGroup::Arena) &&
                            session.ReceivedGamers >= std::min(kArenaHumansInBotSeats, session.GamersMatched);
    const bool canAddSeat = session.SpawnedPlayersCount < GetPlayerCount(session.Settings().Players());
    const int team = Game::StateManager().TeamId;
    const SafeEntityManager manager = EntitiesWorld::GetEntityManager(session.SessionId());
    const Entity botSeat = FindSeat(session, [&](const PlayerData& player) {
        return !player.IsRealGamer() && (team == -1 || player.TeamId == team);
    });
    if (!canAddSeat || (!sparesBots && !botSeat.IsNull())) {
        // The seat keeps its id, team and spot; its bot and that bot's character go.
        if (auto* bot = manager.TryGetComponent<PlayerData>(botSeat)) {
            EntitiesWorld::DestroyBot(manager, *bot);
            EntitiesWorld::DestroyMob(manager, MobId(bot->Id));
        }
        return botSeat;
    }

    NickNameGenerator::NameSet names;
    return BotSeats::SpawnPlayer(session, manager, false, false, names);
}

BattlePlayerData CreateTestPlayer(PublicId publicId) {
    constexpr uint8_t kRifle = 15;
    BattlePlayerData player{.JoinBattleTime = DateTime::UtcNow(),
                            .PublicId = publicId,
                            .Name = Format("Stress_{0}", publicId),
                            .AppVersion = "1.1.1.1",
                            .InstallId = Guid::NewGuid().ToString(),
                            .SessionKey = Guid::NewGuid().ToString(),
                            .AppKey = Guid().ToString(),
                            .AdvertisingId = Guid::NewGuid().ToString(),
                            .BattleNumber = 1,
                            .Health = 200,
                            .HardMoney = 1000,
                            .SoftMoney = 1000,
                            .Skin = Game::Info().Skins().GenerateRandomSkin(false),
                            .Level = 15,
                            .Rank = 1};
    player.CharacterData.EquipedWeapon = WeaponItem(EntityType::GetRangedWeaponType(kRifle), false);
    return player;
}

}  // namespace

BattleApiReceiver::BattleApiReceiver(MatchResultManager& matchResults)
    : _matchResults(matchResults), _allowTestConnections(Environment::Current().AllowTestConnections) {
    Debug::Log("[BattleApiReceiver] - OnCreate: _allowTestConnections = {0}", _allowTestConnections);
    EntitiesWorld::SessionDestroyed().Connect(this, &BattleApiReceiver::ForgetPeers);
}

void BattleApiReceiver::StartPlay(const std::optional<std::string>& publicId, uint32_t matchSession, Guid joinKey,
                                  bool testPlayer) {
    if (const auto status = Join(PublicId::Parse(publicId.value_or("")), matchSession, joinKey, testPlayer)) {
        Client().StatusMessage(EBattleApiMessage::StartPlay, *status);
    }
}

std::optional<EMessageStatus> BattleApiReceiver::Join(PublicId publicId, uint32_t matchSession, Guid joinKey,
                                                      bool testPlayer) {
    Debug::Log("[BattleApiReceiver] - StartPlay from player {0} : {1}, stress test mode: {2}", publicId, matchSession,
               _allowTestConnections);
    const std::optional<BattleData> match = _allowTestConnections && testPlayer
                                                ? GetTestMatchData(publicId, matchSession)
                                                : Game::World()->BattleStorage().GetMatchData(matchSession);
    if (!match) {
        Debug::LogError("[BattleApiReceiver] - StartPlay: Can not find requested match session {0} for player {1}!!!",
                        matchSession, publicId);
        return EMessageStatus::SessionAbsent;
    }
    Debug::Log("[BattleApiReceiver] - StartPlay: MatchData {0} found {1}", matchSession, match->MatchId());
    if (DateTime::UtcNow() > match->MatchEndTime()) {
        Debug::Log("[BattleApiReceiver] - StartPlay: Session has ended");
        return EMessageStatus::SessionEnded;
    }
    // A stranger and a player who cannot prove its seat hear the same, so that a guess learns nothing; asked before
    // the level and the session, so that no stranger makes a session or learns of the match.
    const BattlePlayerData entry =
        publicId.Raw() == 0 || match->Players.empty() ? BattlePlayerData() : match->GetPlayer(publicId);
    if (entry.IsEmpty() || (!match->IsTest && !ProvesSeat(entry, joinKey))) {
        Debug::LogError("[BattleApiReceiver] - StartPlay: Can not find player {0} inside session {1}", publicId,
                        matchSession);
        return EMessageStatus::SessionPlayerAbsent;
    }
    if (const uint8_t level = match->Players[0].Level;
        !match->MatchId().RequiredInfo<MatchInfo>().HaveSettingsForLevel(level)) {
        Debug::LogError(Modules::Matchmaker,
                        "[BattleApiReceiver] - [StartPlay]: Match {0} doesnt have settings for player level {1}",
                        match->MatchId(), level);
        return EMessageStatus::SessionIncorrect;
    }

    const uint16_t sessionId = GetSessionForMatchSession(publicId, *match);
    if (sessionId == 0) {
        Debug::LogError("[BattleApiReceiver] - StartPlay: Can not find free session!!!");
        return EMessageStatus::ServerFail;
    }
    Debug::Log("[BattleApiReceiver] - StartPlay: Battle session found: {0}", sessionId);

    GameModeData& session = *EntitiesWorld::TryGetGameSession(sessionId);
    if (session.State() != GameMode::EState::GameLoop) {
        Debug::Log("[BattleApiReceiver] - StartPlay: Session {0} No ready Yet.  state:{1}", sessionId,
                   EnumName(session.State()));
        return EMessageStatus::SessionNotReadyYet;
    }
    Debug::Log("[BattleApiReceiver] - StartPlay: Session Ready {0}", sessionId);
    return Admit(publicId, *match, session);
}

std::optional<EMessageStatus> BattleApiReceiver::Admit(PublicId publicId, const BattleData& match,
                                                       GameModeData& session) {
    const SafeEntityManager manager = EntitiesWorld::GetEntityManager(session.SessionId());
    Entity seat = FindSeat(session, [&](const PlayerData& player) { return player.Uid == publicId.Raw(); });
    if (const auto* returning = manager.TryGetComponent<PlayerData>(seat)) {
        if (returning->IsLeaver()) {
            Debug::Log("[BattleApiReceiver] - StartPlay: Leaver {0} trying to return - kick it", returning->Id);
            return EMessageStatus::SessionLeaved;
        }
        // Only the seat's own player gets this far. One who truly reconnects asks again, and gets in once the old peer
        // is silent.
        if (IsPlayedThroughOtherPeer(returning->Id)) return EMessageStatus::SessionNotReadyYet;
        if (!MayPlayASeat()) return std::nullopt;
        Debug::Log("[BattleApiReceiver] - StartPlay: found id for returned player {0}", returning->Id);
    } else {
        if (!MayPlayASeat()) return std::nullopt;
        seat = ChooseSeat(session);
        if (seat.IsNull()) {
            Debug::LogError("[BattleApiReceiver] - StartPlay: Can not find place for player {0} in session {1}",
                            publicId, session.SessionId());
            return std::nullopt;
        }
        const PlayerId id = EntitiesWorld::GetIdFromPlayer(seat, manager);
        Debug::Log("[BattleApiReceiver] - StartPlay: find new id for gamer: {0}", id);
        SeatHuman(manager, seat, match.GetPlayer(publicId), match.MatchSetting);
        ++session.ReceivedGamers;
        Debug::Log("[BattleApiReceiver] - StartPlay: return OK for recreated player: {0}:{1} - msid:{2} - bsid:{3}",
                   publicId, id, match.SessionId, session.SessionId());
    }
    SendWelcome(seat, match, session);
    return EMessageStatus::Ok;
}

bool BattleApiReceiver::MayPlayASeat() {
    // A connection is proven only as it takes its seat: proven with its key alone, the connections that the seat
    // turned away escaped the transport's limits for strangers.
    Peer* peer = Peer::Current();
    if (!peer || peer->Prove()) return true;
    // Its address plays as many seats as one may: it is answered by the end of its connection.
    peer->Disconnect();
    return false;
}

void BattleApiReceiver::SendWelcome(Entity seat, const BattleData& match, const GameModeData& session) {
    const SafeEntityManager manager = EntitiesWorld::GetEntityManager(session.SessionId());
    const NetPlayerData joined(manager, seat);
    if (Peer* peer = Peer::Current()) {
        SeatPeer& record = _seatPeers[joined.Id];
        // A seat is played through one connection, and the one that it was taken from is cut at once: kept, they let
        // one key fill every connection of the server.
        if (const std::shared_ptr<Peer> before = record.Connection.lock(); before && before.get() != peer)
            before->Disconnect();
        record = {peer->weak_from_this(), ServerClock()};
    }
    Client().SyncPlayer(joined, session.SessionId());

    std::vector<NetPlayerData> players;
    for (const Entity player : EntitiesWorld::EnumeratePlayers(session.SessionId()))
        players.emplace_back(manager, player);
    Client().Welcome(match.SessionId, session.SessionId(), joined.Id.Player(), session.BattleKey, session.Level(),
                     session.Tier(), match.MatchSetting, session.CurrentWind(), players);
    Debug::Log("[BattleApiReceiver] - StartPlay: send Welcome to player {0} ({1})", joined.Id, joined.Name);
}

bool BattleApiReceiver::IsPlayedThroughOtherPeer(PlayerId seat) const {
    const auto found = _seatPeers.find(seat);
    if (found == _seatPeers.end()) return false;
    const std::shared_ptr<Peer> holder = found->second.Connection.lock();
    return holder && holder.get() != Peer::Current() && holder->State() == ETransceiverState::Connected &&
           ServerClock() - found->second.LastHeard < kSilenceBeforeTakeOver;
}

void BattleApiReceiver::ForgetPeers(uint16_t sessionId) {
    std::erase_if(_seatPeers, [&](const auto& entry) { return entry.first.SessionId() == sessionId; });
}

uint16_t BattleApiReceiver::GetSessionForMatchSession(PublicId publicId, const BattleData& match) {
    uint16_t freeId = 0;  // real matches count up from the lowest, tests down from the highest
    // Only ids that a mob id can hold: a session beyond them could seat no one.
    for (uint16_t id = 1; id < MobId::SessionsCapacity; ++id) {
        const GameModeData* session = EntitiesWorld::TryGetGameSession(id);
        if (!session) {
            if (freeId == 0 || match.IsTest) freeId = id;
        } else if (session->MatchMakerSession() == match.SessionId) {
            Debug::Log(match.GetPlayer(publicId).IsEmpty()
                           ? "[{0}] - GetSessionForMatchSession: add player {1} to existing battle {2}, match {3}"
                           : "[{0}] - GetSessionForMatchSession: return player {1} to existing battle {2}, match {3}",
                       "BattleApiReceiver", publicId, id, match.SessionId);
            return id;
        }
    }
    if (freeId != 0) {
        Game::World()->SpawnServerSession(match.SessionId, freeId, match.MatchId(), match.Players[0].Level, match.Tier,
                                          match.Players.Count(), match.MatchSetting, match.BattleKey, Guid());
    }
    return freeId;
}

BattleData BattleApiReceiver::GetTestMatchData(PublicId publicId, uint32_t sessionId) {
    Debug::Log("[BattleApiReceiver] - GetTestMatchData: for test user {0}", publicId);
    if (!_testMatchDatas.contains(sessionId)) {
        BattleData match;
        match.MatchSetting = {Game::Info().Matches().MultiplayerGroup().First().Type(), 0, EMapAppearance::Day};
        match.SetMatchEndTime(DateTime::UtcNow().AddSeconds(match.MatchSetting.Duration()));
        match.Tier = kTestTier;
        match.IsTest = true;
        match.SessionId = sessionId;
        match.AddPlayer(CreateTestPlayer(publicId));
        _testMatchDatas[sessionId] = std::move(match);
    }
    BattleData match = _testMatchDatas[sessionId];
    if (match.GetPlayer(publicId).IsEmpty()) match.AddPlayer(CreateTestPlayer(publicId));
    return match;
}

}  // namespace battle_protocol
