#include "lobby_service/matchmaker/room_set.h"

#include "framework/log/debug.h"
#include "framework/util/math_utils.h"
#include "framework/util/random_manager.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "lobby_service/matches/match_analytics.h"
#include "lobby_service/matchmaker/match_maker.h"

namespace lobby_service {
namespace {

// The two ranges do not overlap, so a session id alone tells a private match.
constexpr std::pair kPublicSessionIds{1, 1'073'741'822};
constexpr std::pair kPrivateSessionIds{1'073'741'824, 2'147'483'646};
constexpr int kSessionIdDraws = 1000;

constexpr size_t kPlayersToLaunch = 2;
constexpr float kLeastListedJoinSeconds = 5;
constexpr uint16_t kMaxServerSessions = 60'000;
constexpr uint16_t kNoServerPort = 404;  // what the members of a room are told until it is launched

const MatchInfo* TryMatchInfo(EntityType matchType) {
    return dynamic_cast<const MatchInfo*>(GameCore::Info().TryGet(matchType));
}

EMessageStatus AvailabilityOf(EntityType matchType) {
    const MatchInfo* info = TryMatchInfo(matchType);
    if (!info) return EMessageStatus::IncorrectArguments;
    return EPeriodExt::GetBoardState(info->Period(), matchType) == EPeriodState::InActive
               ? EMessageStatus::MatchIsNotAavailable
               : EMessageStatus::Ok;
}

/// Says whether the player is new to the match.
bool Seat(Match& match, const RoomSet::Applicant& player) {
    if (match.IsPlayerPresent(player.Id)) return false;
    BattlePlayerData data =
        MatchMaker::ExtractBattlePlayerData(player.Profile, player.Identity, player.Profile.Stats().MatchPlayed() + 1);
    data.PublicId = player.Id;
    match.AddPlayer(std::move(data));
    return true;
}

bool IsCountdownOver(const Match& match) {
    return match.StartingSecondsLeft() < 1;
}

}  // namespace

bool RoomSet::HaveLiveBattles() const {
    return std::any_of(_servingServers.begin(), _servingServers.end(), std::mem_fn(&BattleServerStat::IsAlive));
}

bool RoomSet::HaveLiveBattlesFor(EntityType mapId) const {
    return std::any_of(_servingServers.begin(), _servingServers.end(), [&](const BattleServerStat& server) {
        return server.MapId == mapId.RawUid() && server.IsAlive();
    });
}

std::optional<RoomSet::ServerAddress> RoomSet::ChooseBattleServer(EntityType mapId) const {
    const std::string& defaultHost = MatchMaker::BattleServerHost();
    if (defaultHost == MatchMaker::kOfflineHost) return ServerAddress{0, defaultHost};
    Debug::Log("[MatchMaker] - ChooseBattleServer: {0} region:{1}", LiveBattlesCount(), _serviceCountries);
    for (const BattleServerStat& server : _servingServers) {
        if (server.MapId != mapId.RawUid() || server.PlayingSessions >= kMaxServerSessions) continue;
        return ServerAddress{server.ExternalPort, server.BattleHost.empty() ? defaultHost : server.BattleHost};
    }
    return std::nullopt;
}

void RoomSet::UpdateBattleServer(const BattleServerStat& stat) {
    std::erase_if(_updatedServers,
                  [&](const BattleServerStat& each) { return each.ExternalPort == stat.ExternalPort; });
    _updatedServers.push_back(stat);
}

EMessageStatus RoomSet::StartMatch(IMatchMakerClientApi& client, const Applicant& player, EntityType matchType,
                                   EMapAppearance appearance, EPrivateMode privateMode) {
    if (const EMessageStatus status = AvailabilityOf(matchType); status != EMessageStatus::Ok) return status;
    const MatchInfo& info = *TryMatchInfo(matchType);
    if (privateMode == EPrivateMode::Private) {
        Match room = CreateMatch(info, player.Profile.Stats(), appearance, privateMode);
        Seat(room, player);
        _storage.SetRoomData(room.SessionId, room);
        return Welcome(client, player, room);
    }

    Match& match = FindPublicMatch(info, player, appearance);
    const bool isNew = Seat(match, player);
    if (match.SessionStarted()) {
        if (isNew) match.StoreBattleData(_storage);
    } else if (IsCountdownOver(match) || match.Players.size() >= kPlayersToLaunch) {
        match.Run(_storage);
    }
    const EMessageStatus status = Welcome(client, player, match);
    if (status == EMessageStatus::Ok && IsCountdownOver(match)) match.GetPlayer(player.Id)->IsSentToBattle = true;
    return status;
}

EMessageStatus RoomSet::GetPublicMatches(IMatchMakerClientApi& client, int level) const {
    if (level > ETierExt::kMaxLevel) return EMessageStatus::IncorrectArguments;
    std::vector<RunningMatch> listings;
    for (const auto& [key, match] : _publicMatches) {
        if (match->EligibleToEnter() && match->Tier.ContainsInclusive(level) &&
            match->JoinSecondsLeft() > kLeastListedJoinSeconds)
            listings.push_back(match->ToListing());
    }
    client.ReceiveMatches(listings);
    return EMessageStatus::Ok;
}

EMessageStatus RoomSet::JoinMatch(IMatchMakerClientApi& client, const Applicant& player, uint32_t matchUid) {
    Match room;
    if (!_storage.TryGetRoomData(matchUid, room)) return EMessageStatus::SessionAbsent;
    if (!(room.IsPlayerPresent(player.Id) ? room.EligibleToEnterWoSeats() : room.EligibleToEnter()))
        return EMessageStatus::SessionEnded;
    if (const EMessageStatus status = AvailabilityOf(room.MatchId()); status != EMessageStatus::Ok) return status;
    if (Seat(room, player)) room.StoreBattleData(_storage);
    _storage.SetRoomData(matchUid, room);
    return ResponseConnectToBattle(client, player.Id, room);
}

EMessageStatus RoomSet::LaunchMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId,
                                    TimeSpan startingDelay) {
    Match room;
    if (!_storage.TryGetRoomData(matchUid, room)) return EMessageStatus::SessionAbsent;
    if (room.SessionEnded()) return EMessageStatus::SessionEnded;
    if (const EMessageStatus status = AvailabilityOf(room.MatchId()); status != EMessageStatus::Ok) return status;
    if (room.Players.size() < kPlayersToLaunch || !room.IsAdmin(publicId)) return EMessageStatus::IncorrectArguments;
    if (room.Starting(startingDelay)) {
        // Members are sent to the battle server in the countdown's last second, ahead of the delayed run.
        room.StoreBattleData(_storage);
        Spawn(RunRoomAfter(startingDelay, matchUid));
    }
    _storage.SetRoomData(matchUid, room);
    return ResponseConnectToBattle(client, publicId, room);
}

EMessageStatus RoomSet::Setup(uint32_t matchUid, PublicId publicId, EntityType matchType,
                              BattleMatchSetting::CustomSettings customSettings) {
    Match room;
    if (const EMessageStatus status = LoadOpenRoom(matchUid, room); status != EMessageStatus::Ok) return status;
    const MatchInfo* info = TryMatchInfo(matchType);
    if (!room.IsAdmin(publicId) || !info) return EMessageStatus::IncorrectArguments;
    const BattleMatchSetting& current = room.GetBattleData().MatchSetting;
    room.ChangeSettings({matchType, info->GetMatchSettingIndexForLevel(room.Level()), current.Appearance(),
                         current.PrivateMode(), customSettings.PlayType});
    _storage.SetRoomData(matchUid, room);
    return EMessageStatus::Ok;
}

EMessageStatus RoomSet::SetReady(uint32_t matchUid, PublicId publicId, bool readyStatus) {
    Match room;
    if (const EMessageStatus status = LoadOpenRoom(matchUid, room); status != EMessageStatus::Ok) return status;
    if (!room.IsPlayerPresent(publicId)) return EMessageStatus::IncorrectArguments;
    room.GetPlayer(publicId)->IsReady = readyStatus ? Match::Player::EState::Ready : Match::Player::EState::NotReady;
    _storage.SetRoomData(matchUid, room);
    return EMessageStatus::Ok;
}

EMessageStatus RoomSet::LeaveMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId) {
    Match room;
    if (const EMessageStatus status = LoadOpenRoom(matchUid, room); status != EMessageStatus::Ok) return status;
    if (room.IsPlayerPresent(publicId)) {
        room.RemovePlayer(publicId);
        room.Players.empty() ? _storage.ClearRoomData(matchUid) : _storage.SetRoomData(matchUid, room);
    }
    return ResponseConnectToBattle(client, publicId, room);
}

EMessageStatus RoomSet::GetPrivateMatches(IMatchMakerClientApi& client, uint32_t matchId) {
    Match room;
    if (!_storage.TryGetRoomData(matchId, room)) return EMessageStatus::SessionAbsent;
    RunningMatch listing = room.ToListing();
    // A room whose battle can no longer be joined is over. It is listed once without members, which closes the
    // window of each member who comes back from the battle, instead of sending them to it again.
    if (room.State != EMatchState::Prepare && !room.EligibleToEnterWoSeats()) {
        _storage.ClearRoomData(matchId);
        listing.Players.clear();
    }
    client.ReceiveMatches({listing});
    return EMessageStatus::Ok;
}

uint32_t RoomSet::GenerateNewSessionId(EPrivateMode mode) {
    const bool isPrivate = mode == EPrivateMode::Private;
    const auto [first, end] = isPrivate ? kPrivateSessionIds : kPublicSessionIds;
    for (int draw = 0; draw < kSessionIdDraws; ++draw) {
        const auto id = static_cast<uint32_t>(RandomManager::Next(first, end));
        if (isPrivate ? !_storage.Contains(id) : _publicSessionIds.insert(id).second) return id;
    }
    Debug::LogWarning("[MatchMaker] - GenerateNewSessionId: Can not generate Unique Id from {0} attempts",
                      kSessionIdDraws);
    throw std::runtime_error("No session id is free");
}

Match RoomSet::CreateMatch(const MatchInfo& info, const StatsStore& stats, EMapAppearance appearance,
                           EPrivateMode mode) {
    const BattleMatchSetting settings(info.Type(), info.GetMatchSettingIndexForLevel(stats.Level()), appearance, mode);
    // Stored rooms say `Public` here too: it is the settings that make a match private.
    return {GenerateNewSessionId(mode), settings, info.GetMatchSettingMinMaxForLevel(stats.Level()),
            static_cast<uint8_t>(stats.Tier()), EPrivateMode::Public};
}

Match& RoomSet::FindPublicMatch(const MatchInfo& info, const Applicant& player, EMapAppearance appearance) {
    std::erase_if(_publicMatches, [](const PublicMatch& each) { return !each.Match->EligibleToEnterWoSeats(); });
    const MatchSettings key{info.Type(), player.Profile.Stats().Level()};
    // Only the newest match of a key can have a free seat, so the player's own is met first. One who was sent to its
    // battle and asks again has left it, and its server would turn them away: they get another.
    for (const auto& [matchKey, match] : _publicMatches) {
        if (matchKey != key) continue;
        if (match->IsPlayerPresent(player.Id)) {
            if (!match->GetPlayer(player.Id)->IsSentToBattle) return *match;
        } else if (match->SeatsLeft() > 0) {
            return *match;
        }
    }
    const auto match =
        std::make_shared<Match>(CreateMatch(info, player.Profile.Stats(), appearance, EPrivateMode::Public));
    _publicMatches.push_back({key, match});
    const TimeSpan prepareTime = TimeSpan::FromSeconds(info.PrepareTime());
    if (info.PrepareTime() != 0 && match->Starting(prepareTime)) Spawn(RunPublicMatchAfter(prepareTime, match));
    return *match;
}

EMessageStatus RoomSet::LoadOpenRoom(uint32_t matchUid, Match& room) {
    if (!_storage.TryGetRoomData(matchUid, room)) return EMessageStatus::SessionAbsent;
    return room.SessionStarted() ? EMessageStatus::SessionStarted : AvailabilityOf(room.MatchId());
}

EMessageStatus RoomSet::Welcome(IMatchMakerClientApi& client, const Applicant& player, Match& match) const {
    const uint32_t battleNumber = match.GetPlayer(player.Id)->Data.BattleNumber;
    const EMessageStatus status = ResponseConnectToBattle(client, player.Id, match);
    if (status == EMessageStatus::Ok)
        AnalyticsBattleStart(match.GetBattleData(), player.Profile, player.Identity, battleNumber,
                             match.MapId().ToStringEx(), 0);
    return status;
}

EMessageStatus RoomSet::ResponseConnectToBattle(IMatchMakerClientApi& client, PublicId publicId,
                                                const Match& match) const {
    const std::optional<ServerAddress> chosen = ChooseBattleServer(match.MapId());
    const ServerAddress server = chosen.value_or(ServerAddress{kNoServerPort, MatchMaker::BattleServerHost()});
    BattleConnectData data;
    data.Host = server.Host;
    data.MatchType = match.MatchId();
    data.SessionId = match.SessionId;
    data.Environment = match.GetBattleData().MatchSetting.Appearance();
    data.Level = match.Level();
    data.BattleKey = match.GetBattleData().BattleKey;
    // The answer goes to this player alone, and so does the key of its seat.
    const auto seated =
        std::ranges::find(match.Players, publicId, [](const Match::Player& each) { return each.Data.PublicId; });
    if (seated != match.Players.end()) data.JoinKey = seated->Data.JoinKey;

    if (IsCountdownOver(match)) {
        if (!chosen && (_servingServers.empty() || match.State != EMatchState::Prepare))
            return EMessageStatus::ServerFail;
        data.Port = server.Port;
        Debug::Log(
            "[MatchMaker] - ResponseConnectToBattle: p:{0} ConnectToBattle: sid:{1} host:{2} port:{3} region:{4}",
            publicId, data.SessionId, data.Host, data.Port, _serviceCountries);
    } else {
        data.PrepareTime = MathUtils::ClampByte(double{match.StartingSecondsLeft()});
        Debug::Log(
            "[MatchMaker] - ResponseConnectToBattle: player:{0}, sid:{1}, waiting for more players, prepare time left "
            "{2} sec",
            publicId, data.SessionId, data.PrepareTime);
    }
    client.ConnectToBattle(data);
    return EMessageStatus::Ok;
}

Task<> RoomSet::RunPublicMatchAfter(TimeSpan delay, std::shared_ptr<Match> match) {
    co_await DelayUnscaled(static_cast<float>(delay.TotalSeconds()));
    match->Run(_storage);
}

Task<> RoomSet::RunRoomAfter(TimeSpan delay, uint32_t matchUid) {
    co_await DelayUnscaled(static_cast<float>(delay.TotalSeconds()));
    // Members may have come and gone. The stored room stays `Starting`, the state on which they join the battle.
    if (Match room; _storage.TryGetRoomData(matchUid, room)) room.Run(_storage);
}

}  // namespace lobby_service
