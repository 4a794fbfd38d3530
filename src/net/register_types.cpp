/*
 * Registers the net layer's components with the type registry it is given, and the receive and
 * send pump systems with the ECS bootstrapper, which takes them through static calls.
 */
#include "net/register_types.h"

#include "core/entities/bootstrapper.h"
#include "engine/types/type_builder.h"
#include "net/diagnostics/fps_meter.h"
#include "net/diagnostics/syslog_client.h"
#include "net/manager/network_systems.h"

namespace net {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<NetworkManager, NetworkManagerSettings, FPSMeter, SyslogClient>();
    ECSBootstrapper::Register<Network_ProfileReceive, Network_MatchMakerReceive, Network_BattleReceive>();
    ECSBootstrapper::Register<Network_ProfileSend, Network_MatchMakerSend, Network_BattleSend>();
}

}  // namespace net
