/*
 * Keeps a match's players and end time, and saves and loads them with the rest of the match
 * record. Fields lists the record once for both directions and hands the players to the PlayerList
 * overload for the direction at hand. The end time is held as seconds after GameCore::UtcRefPoint,
 * with 0 meaning that the match has not started.
 */
#include "gamedata/records/battle_data.h"

#include "engine/math/math.h"
#include "framework/log/debug.h"
#include "framework/serialization/instantiate.h"
#include "gamedata/runtime/game_core.h"

namespace gamedata {

namespace {

// Index 3 gives player_03; saving and loading both take their names from here.
std::string PlayerEntryName(int index) {
    return Format("player_{0:D2}", index);
}

template <class S>
void PlayerList(const Saving<S>& io, const StructList16Managed<BattlePlayerData>& players) {
    io.Field("Count", players.Count(), As<uint8_t>);
    for (int index = 0; index < players.Count(); ++index) io.Field(PlayerEntryName(index), players[index]);
}

// Clears first, so that loading into a record in use replaces its players; the count byte tells
// how many entries follow.
template <class S>
void PlayerList(const Loading<S>& io, StructList16Managed<BattlePlayerData>& players) {
    players.Clear();
    const int count = io.Serializer().GetByte("Count");
    for (int index = 0; index < count; ++index) {
        BattlePlayerData player;
        io.Field(PlayerEntryName(index), player);
        players.Add(std::move(player));
    }
}

}  // namespace

DateTime BattleData::MatchEndTime() const {
    return GameCore::UtcRefPoint.AddSeconds(_matchEndTime);
}

void BattleData::SetMatchEndTime(DateTime time) {
    // The fraction of a second is dropped, so MatchEndTime may give back slightly less than was
    // set.
    _matchEndTime = Truncate<uint32_t>((time - GameCore::UtcRefPoint).TotalSeconds());
}

void BattleData::AddPlayer(BattlePlayerData data) {
    Debug::Log("[MatchData] - AddPlayerData: {0} : {1}", data.PublicId, data.Name);
    Players.Add(std::move(data));
}

BattlePlayerData BattleData::GetPlayer(PublicId uid) const {
    if (uid.Raw() == 0) throw std::invalid_argument("[MatchData]-[GetPlayer] Player uid is 0");
    if (Players.empty()) {
        throw std::logic_error(
            Format("[MatchData]-[GetPlayer] Try to search for player {0} in uninitialized BattleData", uid));
    }
    const auto players = Players.InUse();
    const auto found = std::ranges::find(players, uid, &BattlePlayerData::PublicId);
    // The result is a copy, so changing it leaves the record as it was.
    return found == players.end() ? BattlePlayerData() : *found;
}

void BattleData::Fields(auto io, auto& self) {
    io.Align4();
    io.Field("SessionId", self.SessionId);
    io.Field("MatchEndTime", self._matchEndTime);
    io.Field("Tier", self.Tier);
    io.Field("Variant", self.MatchSetting);
    io.Object("Players", [&] { PlayerList(io, self.Players); });
    io.Field("BattleKey", self.BattleKey);
}

void BattleData::Save(auto& out) const {
    Fields(Saving(out), *this);
}

void BattleData::Load(auto& in) {
    Fields(Loading(in), *this);
}

INSTANTIATE_SAVE_LOAD(BattleData);

}  // namespace gamedata
