/*
 * Writes and reads the listing of an open match and the day-or-night choice of a match. One
 * template for each names the fields for both directions, run with a saving or a loading io, so
 * keys and order stay the same on both sides. Load also turns countdowns back into times on the
 * reader's own clock and limits the player list.
 */
#include "lobby_service/matchmaker/running_match.h"

#include "framework/util/math_utils.h"
#include "lobby_service/messages/message.h"

namespace lobby_service {
namespace {

template <class Io>
void CountdownField(const Io& io, std::string_view key, auto& time) {
    // A match that starts in 40 seconds is written as 40 and read back as now plus 40; one 300
    // seconds away is written as 255.
    uint8_t seconds = MathUtils::ClampByte((time - DateTime::UtcNow()).TotalSeconds());
    io.Field(key, seconds);
    if constexpr (Io::kLoading) time = DateTime::UtcNow().AddSeconds(seconds);
}

void ListingFields(auto io, auto& self) {
    io.Align4();
    io.Field("matchId", self.MatchId);
    uint32_t custom = self.CustomSettings.Serialize();
    io.Field("customSettings", custom);
    // Only loading may assign: when saving, self is const.
    if constexpr (decltype(io)::kLoading) self.CustomSettings = BattleMatchSetting::CustomSettings::Deserialize(custom);
    WireField(io, "match", self.MatchType);
    io.Field("leader", self.Leader);
    io.Field("state", self.State);
    io.Field("count", self.SeatsLeft);
    io.Field("Level", self.Level);
    CountdownField(io, "timeToJoin", self.TimeToJoin);
    CountdownField(io, "startTime", self.StartTime);
    io.List("playersCount", As<uint8_t>, "players", self.Players, [&](auto& player) {
        io.Align8();
        WireField(io, "id", player.Id);
        io.Field("nick", player.Nickname);
        io.Field("state", player.State);
    });
}

void AppearanceFields(auto io, auto& self, int index) {
    io.Align2();
    WireField(io, "type" + std::to_string(index), self.Match);
    io.Field("appearance" + std::to_string(index), self.Appearance);
}

}  // namespace

void RunningMatch::Save(ISerializer& out) const {
    ListingFields(Saving(out), *this);
}

void RunningMatch::Load(ISerializer& in) {
    ListingFields(Loading(in), *this);
    // Cuts a list of 20 players to 16; a shorter one keeps its size.
    Players.resize(std::min(Players.size(), kMaxPlayers));
}

void MatchAppearance::Save(ISerializer& out, int index) const {
    AppearanceFields(Saving(out), *this, index);
}

MatchAppearance MatchAppearance::Load(ISerializer& in, int index) {
    MatchAppearance appearance;
    AppearanceFields(Loading(in), appearance, index);
    return appearance;
}

}  // namespace lobby_service
