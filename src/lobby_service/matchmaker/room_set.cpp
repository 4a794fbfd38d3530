/*
 * Serves the match maker's requests for one region: it seats players, changes private rooms and
 * tells clients where to connect. Public matches live behind `_publicMatches`, which takes a seat
 * in one step. A private room is a text record, changed by reading it, editing the parsed copy and
 * swapping the new text in only while the old one still stands, so every room operation is a
 * lambda that may run several times. Countdowns are spawned tasks that look the match up again by
 * id when they end. Replies go through ResponseConnectToBattle, which picks the battle server
 * afresh for each answer.
 */
#include "lobby_service/matchmaker/room_set.h"

#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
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
// Bounds the search for a free id: each draw costs a request to the store, and a nearly full range
// would otherwise keep a caller looping.
constexpr int kSessionIdDraws = 1000;

constexpr float kLeastListedJoinSeconds = 5;
// A server at this many sessions or more is passed over by ChooseBattleServer, so 59,999 still
// takes a match and 60,000 does not.
constexpr uint16_t kMaxServerSessions = 60'000;
constexpr uint16_t kNoServerPort = 404;  // what the members of a room are told until it is launched
constexpr int kMostSwaps = 64;           // of one operation whose records others keep changing meanwhile

// UpdateRoom's swap compares texts, so what is written here is what a later swap must find
// unchanged.
std::string TextOf(const Match& match) {
    JsonSerializer out;
    match.Save(out);
    return out.ToString(false);  // compact: every change sends it twice
}

/// Throws when the records keep changing under an operation, which would mean a fault rather than a crowd.
[[noreturn]] void GiveUp(std::string_view operation) {
    throw std::runtime_error(Format("[MatchMaker] - {0}: the records kept changing", operation));
}

// Both loops of StartMatch end here once their draws are used up. It does not return, which is why
// the private branch cannot run on into the public one.
[[noreturn]] void NoFreeSessionId() {
    Debug::LogWarning("[MatchMaker] - GenerateNewSessionId: Can not generate Unique Id from {0} attempts",
                      kSessionIdDraws);
    throw std::logic_error("No session id is free");
}

// Null both for a type the design data does not hold and for one that is something other than a
// match, since the cast of either gives null. Callers must check, or ask AvailabilityOf first.
const MatchInfo* TryMatchInfo(EntityType matchType) {
    return dynamic_cast<const MatchInfo*>(GameCore::Info().TryGet(matchType));
}

// Ok implies that the type has a MatchInfo, and StartMatch relies on that when it dereferences
// TryMatchInfo right after this check.
EMessageStatus AvailabilityOf(EntityType matchType) {
    const MatchInfo* info = TryMatchInfo(matchType);
    if (!info) return EMessageStatus::IncorrectArguments;
    return EPeriodExt::GetBoardState(info->Period(), matchType) == EPeriodState::InActive
               ? EMessageStatus::MatchIsNotAavailable
               : EMessageStatus::Ok;
}

// The last argument counts the battle about to be played: a player with 41 matches behind them is
// seated with 42.
BattlePlayerData SeatOf(const RoomSet::Applicant& player) {
    const ClientIdentity& id = player.Identity;
    BattlePlayerData data = MatchMaker::ExtractBattlePlayerData(
        player.Profile, EQuestGroup::Cuba, id.AppVersion, id.InstallId, id.SessionKey, id.AppKey, id.AdvertisingId,
        id.AppsFlyerId, player.Profile.Stats().MatchPlayed() + 1);
    // Seats are found again by this id, for example when ResponseConnectToBattle looks for the
    // join key, so it must be set before the seat is added to a match.
    data.PublicId = player.Id;
    return data;
}

/// Says whether the player is new to the match.
bool Seat(Match& match, const RoomSet::Applicant& player) {
    // A player who asks again keeps the seat they have, with its join key and battle number.
    // Callers use the false to leave the battle record alone.
    if (match.IsPlayerPresent(player.Id)) return false;
    match.AddPlayer(SeatOf(player));
    return true;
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

// Takes the first serving server for the map with room left, so the order of the list is the order
// of preference and a later server is used only when the earlier ones are full or play other maps.
// Offline play gets port 0 without a look at the list. None means that no server can take the
// match now.
std::optional<RoomSet::ServerAddress> RoomSet::ChooseBattleServer(EntityType mapId) const {
    const std::string& defaultHost = MatchMaker::BattleServerHost();
    if (defaultHost == MatchMaker::kOfflineHost) return ServerAddress{0, defaultHost};
    if (_servingServers.empty()) return std::nullopt;
    Debug::Log("[MatchMaker] - ChooseBattleServer: {0} region:{1}", LiveBattlesCount(), _serviceCountries);
    for (const BattleServerStat& server : _servingServers) {
        if (server.MapId != mapId.RawUid() || server.PlayingSessions >= kMaxServerSessions) continue;
        return ServerAddress{server.ExternalPort, server.BattleHost.empty() ? defaultHost : server.BattleHost};
    }
    return std::nullopt;
}

void RoomSet::UpdateBattleServer(const BattleServerStat& stat) {
    // A server sent again keeps its place in the order of choice.
    const auto known = std::ranges::find(_updatedServers, stat.ExternalPort, &BattleServerStat::ExternalPort);
    // Servers are told apart by their external port alone; a known one is overwritten whole.
    if (known != _updatedServers.end()) {
        *known = stat;
    } else {
        _updatedServers.push_back(stat);
    }
}

// A private match becomes a room that waits for LaunchMatch, while a public one takes a seat in a
// shared match or opens a new one. Either way the id is drawn at random and the store decides
// whether it is free, so each failed draw starts over with a new match.
Task<EMessageStatus> RoomSet::StartMatch(IMatchMakerClientApi& client, Applicant player, EntityType matchType,
                                         EMapAppearance appearance, EPrivateMode privateMode) {
    if (matchType.Element() == 0) co_return EMessageStatus::IncorrectArguments;
    if (const EMessageStatus status = AvailabilityOf(matchType); status != EMessageStatus::Ok) co_return status;
    const MatchInfo& info = *TryMatchInfo(matchType);
    if (privateMode == EPrivateMode::Private) {
        for (int draw = 0; draw < kSessionIdDraws; ++draw) {
            // The absent text tells Write that no record may exist under this key yet. The player
            // is seated before the write, so a room is never stored empty.
            StoredMatch room{std::nullopt, CreateMatch(info, player.Profile.Stats(), appearance, privateMode)};
            Seat(room.Value, player);
            // The new id is claimed by the write itself, which fails where the id is taken.
            if (co_await Write(IBattleStorage::RoomKey(room.Value.SessionId), room, EKeep::Store,
                               IBattleStorage::RoomKeep)) {
                Debug::Log("[MatchMaker] - StartMatch: private room sid:{0} of {1}", room.Value.SessionId, player.Id);
                co_return Welcome(client, player, room.Value);
            }
        }
        NoFreeSessionId();
    }

    // Seating holds references to this seat and to `opening`, so both must be locals that outlive
    // the wait. The seat does not depend on the drawn id and serves every draw.
    const BattlePlayerData seat = SeatOf(player);
    // Players meet only when region, match type and level all agree: a level 7 player is not put
    // in a pool of level 8.
    const std::string pool =
        Format("MatchPool_{0}_{1}_{2}", _serviceCountries, info.Type().RawUid(), player.Profile.Stats().Level());
    const bool maySend = ChooseBattleServer(info.MapId()).has_value();
    const TimeSpan prepareTime = TimeSpan::FromSeconds(info.PrepareTime());
    for (int draw = 0; draw < kSessionIdDraws; ++draw) {
        Match opening = CreateMatch(info, player.Profile.Stats(), appearance, EPrivateMode::Public);
        // The countdown begins on the opening, before it is offered. It has no effect if the
        // player lands in an existing match, which keeps its own times. A prepare time of 0 starts
        // no countdown.
        if (info.PrepareTime() != 0) opening.Starting(prepareTime);
        std::optional<IOpenMatches::Seated> seated =
            co_await _publicMatches->TakeSeat({player.Id, seat, player.Request, pool, ListingKey(), maySend, opening});
        // No value means that the drawn id is taken, not that the pool is full; a full pool is
        // answered by opening the new match.
        if (!seated) continue;
        Match& match = seated->Seen;
        // Only the request that opened the match spawns the timer, so players who join it later do
        // not add timers of their own. A match that already runs needs none.
        if (seated->IsOpened && match.State == EMatchState::Starting)
            Spawn(RunPublicMatchAfter(prepareTime, match.SessionId));
        co_return Welcome(client, player, match);
    }
    NoFreeSessionId();
}

Task<EMessageStatus> RoomSet::GetPublicMatches(IMatchMakerClientApi* client, int level) {
    // Only the upper bound is checked here; a level outside a match's tiers simply leaves that
    // match out of the list.
    if (level > ETierExt::kMaxLevel) co_return EMessageStatus::IncorrectArguments;
    if (!client) co_return EMessageStatus::ServerFail;
    std::vector<RunningMatch> listings;
    for (const Match& match : co_await _publicMatches->Listed(ListingKey())) {
        // Stricter than the store's own listing, which also returns full matches. The time left
        // must exceed the limit: at exactly 5 seconds a match is no longer offered, as the player
        // could hardly enter in time. An empty list is still sent.
        if (match.EligibleToEnter() && match.Tier.ContainsInclusive(level) &&
            match.JoinSecondsLeft() > kLeastListedJoinSeconds)
            listings.push_back(match.ToListing());
    }
    client->ReceiveMatches(listings);
    co_return EMessageStatus::Ok;
}

Task<EMessageStatus> RoomSet::JoinMatch(IMatchMakerClientApi& client, Applicant player, uint32_t matchUid) {
    const auto change = [&](Match& room) -> RoomChange {
        // Members may come back to a full room, so they are checked without regard to free seats;
        // newcomers need a free one. In a full room that can still be entered, a member passes and
        // a stranger gets SessionEnded.
        if (!(room.IsPlayerPresent(player.Id) ? room.EligibleToEnterWoSeats() : room.EligibleToEnter()))
            return {EMessageStatus::SessionEnded};
        if (const EMessageStatus status = AvailabilityOf(room.MatchId()); status != EMessageStatus::Ok) return {status};
        // The battle record goes along with the room only when the player was really added, as a
        // returning member changes nothing in it.
        return {EMessageStatus::Ok, EKeep::Store, Seat(room, player)};
    };
    // The lambdas refer to this coroutine's parameters, so the update must be awaited here rather
    // than handed on: the frame has to live until the reply has run.
    co_return co_await UpdateRoom(matchUid, change,
                                  [&](const Match& room) { return ResponseConnectToBattle(client, player.Id, room); });
}

Task<EMessageStatus> RoomSet::LaunchMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId,
                                          TimeSpan startingDelay) {
    bool isLaunched = false;
    // The flag is set anew on each attempt, because a failed swap runs the lambda again on a fresh
    // copy. The reply must see the outcome of the attempt that was stored.
    const auto change = [&](Match& room) -> RoomChange {
        isLaunched = false;
        if (room.SessionEnded()) return {EMessageStatus::SessionEnded};
        if (const EMessageStatus status = AvailabilityOf(room.MatchId()); status != EMessageStatus::Ok) return {status};
        // A launch needs at least two players and must come from the room's admin; both failures
        // give the same status.
        if (room.Players.size() < IOpenMatches::kPlayersToLaunch || !room.IsAdmin(publicId))
            return {EMessageStatus::IncorrectArguments};
        // Members are sent to the battle server in the countdown's last second, ahead of the delayed run.
        isLaunched = room.Starting(startingDelay);
        return {EMessageStatus::Ok, EKeep::Store, isLaunched};
    };
    co_return co_await UpdateRoom(matchUid, change, [&](const Match& room) {
        // Spawned only after the swap went through, so an attempt that lost to another change
        // leaves no timer behind. A launch that did not begin the countdown starts no second one.
        if (isLaunched) Spawn(RunRoomAfter(startingDelay, matchUid));
        return ResponseConnectToBattle(client, publicId, room);
    });
}

Task<EMessageStatus> RoomSet::Setup(uint32_t matchUid, PublicId publicId, EntityType matchType,
                                    BattleMatchSetting::CustomSettings customSettings) {
    const auto change = [&](Match& room) -> RoomChange {
        if (const EMessageStatus status = OpenRoomStatus(room); status != EMessageStatus::Ok) return {status};
        const MatchInfo* info = TryMatchInfo(matchType);
        if (!room.IsAdmin(publicId) || !info) return {EMessageStatus::IncorrectArguments};
        const BattleMatchSetting& current = room.GetBattleData().MatchSetting;
        // The caller chooses only the match type and the play type. Appearance and private mode
        // are carried over from the current settings, and the setting index is looked up again for
        // the room's level, because it belongs to the new match type.
        room.ChangeSettings({matchType, info->GetMatchSettingIndexForLevel(room.Level()), current.Appearance(),
                             current.PrivateMode(), customSettings.PlayType});
        return {EMessageStatus::Ok, EKeep::Store};
    };
    co_return co_await UpdateRoom(matchUid, change, [](const Match&) { return EMessageStatus::Ok; });
}

Task<EMessageStatus> RoomSet::SetReady(uint32_t matchUid, PublicId publicId, bool readyStatus) {
    const auto change = [&](Match& room) -> RoomChange {
        if (const EMessageStatus status = OpenRoomStatus(room); status != EMessageStatus::Ok) return {status};
        // Must come before GetPlayer below, whose result is dereferenced without a check.
        if (!room.IsPlayerPresent(publicId)) return {EMessageStatus::IncorrectArguments};
        room.GetPlayer(publicId)->IsReady =
            readyStatus ? Match::Player::EState::Ready : Match::Player::EState::NotReady;
        return {EMessageStatus::Ok, EKeep::Store};
    };
    co_return co_await UpdateRoom(matchUid, change, [](const Match&) { return EMessageStatus::Ok; });
}

Task<EMessageStatus> RoomSet::LeaveMatch(IMatchMakerClientApi& client, uint32_t matchUid, PublicId publicId) {
    const auto change = [&](Match& room) -> RoomChange {
        if (const EMessageStatus status = OpenRoomStatus(room); status != EMessageStatus::Ok) return {status};
        if (!room.IsPlayerPresent(publicId)) return {};
        room.RemovePlayer(publicId);
        // The last member to leave takes the record away instead of storing an empty room; later
        // requests for the id then get SessionAbsent.
        return {EMessageStatus::Ok, room.Players.empty() ? EKeep::Remove : EKeep::Store};
    };
    co_return co_await UpdateRoom(matchUid, change,
                                  [&](const Match& room) { return ResponseConnectToBattle(client, publicId, room); });
}

Task<EMessageStatus> RoomSet::GetPrivateMatches(IMatchMakerClientApi* client, uint32_t matchId) {
    if (!client) co_return EMessageStatus::ServerFail;
    // Reads without a swap: the listing is a snapshot, and another member may change the room
    // right after.
    const std::optional<StoredMatch> stored = co_await Read(IBattleStorage::RoomKey(matchId));
    if (!stored) co_return EMessageStatus::SessionAbsent;
    const Match& room = stored->Value;
    RunningMatch listing = room.ToListing();
    // A room whose battle can no longer be joined is over. It is listed once without members, which closes the
    // window of each member who comes back from the battle, instead of sending them to it again.
    if (room.State != EMatchState::Prepare && !room.EligibleToEnterWoSeats()) {
        // The listing was made from the copy read above, so it can still be sent once the stored
        // data is cleared. A room still in Prepare is never cleared here.
        _privateMatches.ClearRoomData(matchId);
        listing.Players.clear();
    }
    client->ReceiveMatches({listing});
    co_return EMessageStatus::Ok;
}

// The mode picks the range, but nothing here checks that the id is free: the caller has to claim
// it in the store and draw again on a clash.
uint32_t RoomSet::DrawSessionId(EPrivateMode mode) {
    const auto [first, end] = mode == EPrivateMode::Private ? kPrivateSessionIds : kPublicSessionIds;
    return static_cast<uint32_t>(RandomManager::Next(first, end));
}

// Builds the match in memory only. The level of the player who opens it decides both the setting
// index and the range of levels the match accepts, whoever joins later.
Match RoomSet::CreateMatch(const MatchInfo& info, const StatsStore& stats, EMapAppearance appearance,
                           EPrivateMode mode) {
    const BattleMatchSetting settings(info.Type(), info.GetMatchSettingIndexForLevel(stats.Level()), appearance, mode);
    // Stored rooms say `Public` here too: it is the settings that make a match private.
    return {DrawSessionId(mode), settings, info.GetMatchSettingMinMaxForLevel(stats.Level()),
            static_cast<uint8_t>(stats.Tier()), EPrivateMode::Public};
}

Task<std::optional<RoomSet::StoredMatch>> RoomSet::Read(std::string key) {
    std::optional<std::string> text = co_await _privateMatches.ReadRecordLater(std::move(key));
    if (!text) co_return std::nullopt;
    // The text is kept exactly as read beside the parsed match, since Write compares it with the
    // stored record. Serializing the match again might not give the same characters.
    StoredMatch stored{std::move(text), {}};
    JsonSerializer in;
    in.Read(*stored.Text);
    stored.Value.Load(in);
    co_return stored;
}

// Replaces the record only if it still equals `read.Text`, and says whether it did. No old text
// means that the record must not exist yet, and no new text removes it. `read` thus carries two
// versions after a change: the text as it was and the value as it should be.
Task<bool> RoomSet::Write(std::string key, const StoredMatch& read, EKeep keep, TimeSpan lasting,
                          const BattleData* battle) {
    // Counts as success without asking the store, so the caller goes on to its reply.
    if (keep == EKeep::Unchanged) co_return true;
    std::optional<std::string> text = keep == EKeep::Store ? std::optional(TextOf(read.Value)) : std::nullopt;
    co_return co_await _privateMatches.SwapRecordLater(std::move(key), read.Text, std::move(text), lasting,
                                                       battle ? std::optional(*battle) : std::nullopt);
}

// Repeats read, change and swap until no one else has changed the room in between. Suppose two
// players want the last seat: both read text A, the first swaps in B, the second finds A gone,
// reads B, sees a full room and gets SessionEnded. `change` must therefore work from the room it
// is given and have no lasting effects outside it, while `reply` runs once, after the swap.
Task<EMessageStatus> RoomSet::UpdateRoom(uint32_t matchUid, std::function<RoomChange(Match&)> change,
                                         std::function<EMessageStatus(const Match&)> reply) {
    for (int attempt = 0; attempt < kMostSwaps; ++attempt) {
        std::optional<StoredMatch> room = co_await Read(IBattleStorage::RoomKey(matchUid));
        if (!room) co_return EMessageStatus::SessionAbsent;
        const RoomChange changed = change(room->Value);
        // A refusal ends the operation with nothing written, whatever `change` did to its copy.
        if (changed.Status != EMessageStatus::Ok) co_return changed.Status;
        // Points into `room`, which lives until the end of this attempt and so through the awaited
        // Write.
        const BattleData* battle = changed.IsBattleChanged ? &room->Value.BattleRecord() : nullptr;
        if (co_await Write(IBattleStorage::RoomKey(matchUid), *room, changed.Keep, IBattleStorage::RoomKeep, battle))
            co_return reply(room->Value);
    }
    GiveUp("UpdateRoom");
}

// Named apart from the listings of match ids that hosts of earlier builds leave behind until they expire.
std::string RoomSet::ListingKey() const {
    // StartMatch files new pools under this key and GetPublicMatches reads them from it, so hosts
    // with the same `_serviceCountries` share one listing.
    return "OpenPools_" + _serviceCountries;
}

EMessageStatus RoomSet::OpenRoomStatus(const Match& room) {
    // A started room is reported as such even if its match type has become unavailable meanwhile.
    return room.SessionStarted() ? EMessageStatus::SessionStarted : AvailabilityOf(room.MatchId());
}

// The player must already have a seat in the match. The battle number comes from that seat rather
// than from the profile, as a repeated request may find a seat taken earlier. The battle start is
// reported only when the client was told to connect.
EMessageStatus RoomSet::Welcome(IMatchMakerClientApi& client, const Applicant& player, Match& match) const {
    const uint32_t battleNumber = match.GetPlayer(player.Id)->Data.BattleNumber;
    const EMessageStatus status = ResponseConnectToBattle(client, player.Id, match);
    if (status == EMessageStatus::Ok)
        AnalyticsBattleStart(match.GetBattleData(), player.Profile, player.Identity, battleNumber,
                             match.MapId().ToStringEx(), 0);
    return status;
}

// A match under way whose map no server plays fails as one that no server serves: the port 404 that the members of a
// room in preparation are told would send its players to a port where nobody listens.
EMessageStatus RoomSet::ConnectStatus(const Match& match) const {
    const bool hasNoServer = !ChooseBattleServer(match.MapId());
    const bool isNoMoreServed = _servingServers.empty() || match.State != EMatchState::Prepare;
    // While a countdown runs the answer is Ok even without a server, as one may appear before it
    // ends. A room in Prepare fails only when no server serves at all; if there are servers but
    // none for its map, it still gets Ok.
    return match.IsCountdownOver() && hasNoServer && isNoMoreServed ? EMessageStatus::ServerFail : EMessageStatus::Ok;
}

EMessageStatus RoomSet::ResponseConnectToBattle(IMatchMakerClientApi& client, PublicId publicId,
                                                const Match& match) const {
    if (const EMessageStatus status = ConnectStatus(match); status != EMessageStatus::Ok) return status;
    const std::optional<ServerAddress> chosen = ChooseBattleServer(match.MapId());
    // ConnectStatus has let the match pass, so a missing server here means a room still waiting or
    // counting down, not a battle to enter.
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
    // A player without a seat, such as one who has just left the room, gets the answer without a
    // join key.
    if (seated != match.Players.end()) data.JoinKey = seated->Data.JoinKey;

    // The answer carries either a port, once the countdown is over, or the seconds left to wait,
    // never both set here.
    if (match.IsCountdownOver()) {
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

// Runs detached and uses `this` after the wait, so the room set must outlive it. No one awaits the
// result, hence failures are logged here. If a second player has launched the match early, the run
// finds it running and leaves it as it is.
Task<> RoomSet::RunPublicMatchAfter(TimeSpan delay, uint32_t sessionId) {
    co_await DelayUnscaled(static_cast<float>(delay.TotalSeconds()));
    // Should this host be gone by then, the match runs when one of its players asks for it again.
    try {
        co_await _publicMatches->RunAfterCountdown(sessionId);
    } catch (...) {
        EngineLog::CurrentException("[MatchMaker] - RunPublicMatchAfter");
    }
}

// Takes only the id, because the room read at launch may be out of date by now. If the room was
// removed during the countdown, nothing is run.
Task<> RoomSet::RunRoomAfter(TimeSpan delay, uint32_t matchUid) {
    co_await DelayUnscaled(static_cast<float>(delay.TotalSeconds()));
    // Members may have come and gone. The stored room stays `Starting`, the state on which they join the battle.
    if (std::optional<StoredMatch> room = co_await Read(IBattleStorage::RoomKey(matchUid)))
        room->Value.Run(_privateMatches);
}

}  // namespace lobby_service
