/*
 * Turns a battle server's status into JSON and back, and judges by its time stamp whether the
 * server still reports. One list of fields serves both directions, so reading and writing cannot
 * drift apart in their names.
 */
#include "gamedata/storage/battle_server_stat.h"

#include "engine/frame/time.h"
#include "framework/serialization/json_serializer.h"

namespace gamedata {

namespace {

/// An update may come this much later than it is due.
constexpr int kUpdateGraceSeconds = 1;

void ServerStatFields(auto io, auto& stat) {
    io.Field("LastUpdateUTCTicks", stat.LastUpdateUTCTicks);
    io.Field("Port", stat.Port);
    io.Field("ExternalPort", stat.ExternalPort);
    io.Field("PlayingSessions", stat.PlayingSessions);
    io.Field("PlayingUsers", stat.PlayingUsers);
    io.Field("MapId", stat.MapId);
    io.Field("BattleHost", stat.BattleHost);
    io.Field("HostName", stat.HostName);
    io.Field("HostType", stat.HostType);
    io.Field("Status", stat.Status);
    io.Field("LocalIp", stat.LocalIp);
    // Saving always writes this field; loading a record without it leaves the member at its
    // initial "default".
    if (!io.kLoading || io.Serializer().Has("ServiceCountries")) io.Field("ServiceCountries", stat.ServiceCountries);
}

}  // namespace

BattleServerStat BattleServerStat::FromJson(std::string_view json) {
    JsonSerializer in;
    in.Read(json);
    BattleServerStat stat;
    ServerStatFields(Loading(in), stat);
    return stat;
}

std::string BattleServerStat::ToJson(bool prettyPrint) const {
    JsonSerializer out;
    ServerStatFields(Saving(out), *this);
    return out.ToString(prettyPrint);
}

// The window is (5 + 1) * 1000 = 6000 ms: a stamp 5999 ms old passes and one 6000 ms old fails.
// The stamp is held against this host's clock, so clocks that differ between hosts shift the
// window.
bool BattleServerStat::IsAlive() const {
    return Status == StatusActive &&
           Time::UtcMilliseconds() - (BattleInfoUpdatePeriod + kUpdateGraceSeconds) * 1000 < LastUpdateUTCTicks;
}

}  // namespace gamedata
