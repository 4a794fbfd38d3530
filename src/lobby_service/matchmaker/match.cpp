/*
 * Carries a match through its states, from Prepare by way of Starting to Run and Closed, and saves
 * and loads it. Settings can change only in Prepare; Starting sets the session times from the
 * planned start, and Run sets them again from the actual one before it stores the battle record.
 * Players is the source for the record, which BattleRecord fills anew once the match has left
 * Prepare. The last functions choose day or night by player level.
 */
#include "lobby_service/matchmaker/match.h"

#include "engine/text/format.h"
#include "framework/serialization/serializer.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"

namespace lobby_service {
namespace {

float SecondsUntil(DateTime time) {
    // A time that has passed gives exactly 0, which is what JoinClosed compares with.
    return std::max(0.0f, static_cast<float>((time - DateTime::UtcNow()).TotalSeconds()));
}

auto HasId(PublicId id) {
    return [id](const Match::Player& player) { return player.Data.PublicId == id; };
}

template <class Io>
void UnixTimeField(const Io& io, std::string_view key, auto& time) {
    UnixDateTimeUtc stored(time);
    io.Field(key, stored.UnixSeconds);
    // Only loading writes the time back; when saving, the match is const.
    if constexpr (Io::kLoading) time = DateTime::FromUnixSeconds(stored.UnixSeconds);
}

}  // namespace

Match::Match(uint32_t sessionId, const BattleMatchSetting& settings, RangeInt tier, uint8_t tierIndex,
             EPrivateMode privateMode)
    : SessionId(sessionId), Tier(tier), PrivateMode(privateMode) {
    _data.BattleKey = Guid::NewGuid();
    _data.SessionId = sessionId;
    _data.Tier = tierIndex;
    // Takes effect because State begins as Prepare. It also sets Duration and the number of seats.
    ChangeSettings(settings);
}

namespace {

/// As a listing names the players of a match: the first 16 of them.
template <class Players>
std::vector<RunningMatch::Player> MatchMakerPlayersToPlayers(const Players& players) {
    std::vector<RunningMatch::Player> listed;
    for (const auto& player : players) {
        if (listed.size() == RunningMatch::kMaxPlayers) break;
        listed.push_back({player.Data.PublicId, player.Data.Name, player.IsReady});
    }
    return listed;
}

}  // namespace

// Players beyond the listing's limit are not named, but they still count in SeatsLeft.
RunningMatch Match::ToListing() const {
    RunningMatch listing{.Leader = Players.empty() ? "" : Players.front().Data.Name,
                         .Players = MatchMakerPlayersToPlayers(Players),
                         .MatchType = MatchId(),
                         .MatchId = SessionId,
                         .State = State,
                         .SeatsLeft = static_cast<uint8_t>(SeatsLeft()),
                         .Level = Level(),
                         .TimeToJoin = SessionCloseTime,
                         .StartTime = SessionStartTime,
                         .CustomSettings = CustomSettings()};
    return listing;
}

float Match::JoinSecondsLeft() const {
    // No closing time is set while preparing, so the largest float keeps JoinClosed false.
    return State == EMatchState::Prepare ? std::numeric_limits<float>::max() : SecondsUntil(SessionCloseTime);
}

float Match::StartingSecondsLeft() const {
    // The 0 makes IsCountdownOver true in Prepare as well, so that answer alone does not say that
    // a countdown took place.
    return State == EMatchState::Starting ? SecondsUntil(SessionStartTime) : 0;
}

void Match::ChangeSettings(const BattleMatchSetting& settings) {
    if (State != EMatchState::Prepare) return;
    _data.MatchSetting = settings;
    Duration = TimeSpan::FromSeconds(settings.Duration());
    TotalPlayersCount = GetPlayerCount(settings.Players());
    // With 6 players and 4 seats SeatsLeft is -2, and the last two to arrive are dropped. The
    // admin, being first, would be the last to go.
    if (SeatsLeft() < 0) Players.resize(TotalPlayersCount);
}

bool Match::Starting(TimeSpan startingTime) {
    if (State != EMatchState::Prepare) return false;
    StartAt(DateTime::UtcNow() + startingTime);
    State = EMatchState::Starting;
    return true;
}

void Match::Run(IBattleStorage& storage) {
    if (SessionStarted()) return;
    // Counted again from now, so that the closing and end times follow the real start and not the
    // planned one.
    StartAt(DateTime::UtcNow());
    State = EMatchState::Run;
    // State must have changed by now, as BattleRecord takes in the players and the end time only
    // outside Prepare.
    StoreBattleData(storage);
}

void Match::Close() {
    if (State == EMatchState::Run) State = EMatchState::Closed;
}

const BattleData& Match::BattleRecord() {
    if (State != EMatchState::Prepare) {
        _data.SetMatchEndTime(SessionEndTime);
        // Cleared first, or a second call would add the same players again.
        _data.Players.Clear();
        for (const Player& player : Players) _data.AddPlayer(player.Data);
    }
    return _data;
}

void Match::Restore(EMatchState state, DateTime start, DateTime close, DateTime end) {
    State = state;
    SessionStartTime = start;
    SessionCloseTime = close;
    SessionEndTime = end;
    if (SessionStarted()) _data.SetMatchEndTime(end);
}

// Needs Duration to be set. A start at 12:00:00, a timeout of 60 seconds and a duration of 300
// close the entry at 12:01:00 and end the match at 12:05:00.
void Match::StartAt(DateTime start) {
    SessionStartTime = start;
    SessionCloseTime = start.AddSeconds(GameCore::Info().Matches().EnterMatchTimeOut());
    SessionEndTime = start + Duration;
}

void Match::AddPlayer(BattlePlayerData playerData) {
    // Who joins again gets a fresh entry at the end, not ready; an admin who does so gives up the
    // first place if others are present.
    RemovePlayer(playerData.PublicId);
    Players.push_back({std::move(playerData)});
}

void Match::RemovePlayer(PublicId publicId) {
    if (const auto found = std::ranges::find_if(Players, HasId(publicId)); found != Players.end()) Players.erase(found);
}

bool Match::IsPlayerPresent(PublicId pid) const {
    return std::any_of(Players.begin(), Players.end(), HasId(pid));
}

Match::Player* Match::GetPlayer(PublicId publicId) {
    if (publicId.Raw() == 0) throw std::invalid_argument("[MatchData]-[GetPlayer] Player uid is 0");
    if (Players.empty())
        throw std::logic_error(
            Format("[MatchData]-[GetPlayer] Try to search for player {0} in uninitialized BattleData", publicId));
    const auto found = std::find_if(Players.begin(), Players.end(), HasId(publicId));
    // Points into Players, so adding or removing a player can leave it dangling.
    return found == Players.end() ? nullptr : &*found;
}

// One list of fields serves both directions, which keeps the order of saving and loading the same.
void Match::Fields(auto io, auto& self) {
    constexpr bool kLoading = decltype(io)::kLoading;
    int32_t tierMin = self.Tier.Min(), tierMax = self.Tier.Max();
    auto seconds = static_cast<int32_t>(self.Duration.TotalSeconds());
    auto playersCount = static_cast<uint8_t>(self.Players.size());

    io.Align4();
    io.Field("SessionId", self.SessionId);
    io.Field("Tier-Min", tierMin);
    io.Field("Tier-Max", tierMax);
    io.Field("Duration", seconds);
    UnixTimeField(io, "SessionStartTime", self.SessionStartTime);
    UnixTimeField(io, "SessionCloseTime", self.SessionCloseTime);
    UnixTimeField(io, "SessionEndTime", self.SessionEndTime);
    io.Field("TotalPlayersCount", self.TotalPlayersCount);
    io.Field("PrivateMode", self.PrivateMode);
    io.Field("State", self.State);
    io.Field("BattleData", self._data);
    io.Field("PlayersCount", playersCount);
    if constexpr (kLoading) {
        self.Tier = RangeInt(tierMin, tierMax);
        self.Duration = TimeSpan::FromSeconds(seconds);
        // The list needs its full length here, because the loop below reads into entries that
        // exist.
        self.Players.assign(playersCount, {});
    }
    int position = 0;
    for (auto& player : self.Players) {
        io.Object(Format("Player_{0}", position++), [&] {
            io.Field("IsReady", player.IsReady);
            io.Field("", player.Data);
        });
    }
}

void Match::Save(ISerializer& out) const {
    Fields(Saving(out), *this);
}

void Match::Load(ISerializer& in) {
    Fields(Loading(in), *this);
}

MatchTierAppearance MatchTierAppearance::MakeDay(const MatchInfo& matchInfo) {
    return {matchInfo.Type(), {{RangeInt(1, ETierExt::kMaxLevel), EMapAppearance::Day}}};
}

MatchTierAppearance MatchTierAppearance::MakeNight(const MatchInfo& matchInfo) {
    MatchTierAppearance result{matchInfo.Type(), {}};
    for (const MatchSetting& variant : matchInfo.GetMatchSettings()) {
        result.TierAppearance.emplace_back(variant.PlayerMinMaxLevel,
                                           variant.DayOnly ? EMapAppearance::Day : EMapAppearance::Night);
    }
    return result;
}

EMapAppearance MatchTierAppearance::GetAppearance(int level, EMapAppearance defaultAppearance) const {
    for (const auto& [levels, appearance] : TierAppearance) {
        // The ranges are tried in order with both ends included, so if 1-5 and 5-9 were listed,
        // level 5 would get the appearance of the first.
        if (levels.ContainsInclusive(level)) return appearance;
    }
    return defaultAppearance;
}

}  // namespace lobby_service
