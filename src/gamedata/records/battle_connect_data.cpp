#include "gamedata/records/battle_connect_data.h"

#include "framework/serialization/instantiate.h"
#include "gamedata/records/record_fields.h"

namespace gamedata {

namespace {

void ConnectFields(auto io, auto& self) {
    io.Align4();
    io.Field("Session", self.SessionId);
    io.Field("Port", self.Port);
    IdField(io, "MatchType", self.MatchType);
    io.Field("BattleKey", self.BattleKey);
    io.Field("Environment", self.Environment);
    io.Field("Level", self.Level);
    io.Field("PrepareTime", self.PrepareTime);
    io.Field("Host", self.Host);
    // The seat's secret travels with the address: without it, anyone who knew a player's id could take the seat.
    io.Field("JoinKey", self.JoinKey);
}

}  // namespace

const BattleConnectData BattleConnectData::HostStartData{};

void BattleConnectData::Save(auto& out) const {
    ConnectFields(Saving(out), *this);
}

void BattleConnectData::Load(auto& in) {
    ConnectFields(Loading(in), *this);
}

INSTANTIATE_SAVE_LOAD(BattleConnectData);

}  // namespace gamedata
