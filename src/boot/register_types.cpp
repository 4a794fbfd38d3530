#include "boot/register_types.h"

#include "boot/client_boot.h"
#include "boot/screens/authorization_view.h"
#include "boot/screens/boot_view.h"
#include "boot/screens/loader_view.h"
#include "boot/server/server_boot.h"
#include "core/entities/bootstrapper.h"
#include "engine/types/type_builder.h"
#include "hud/register_types.h"
#include "lobby_ui/register_types.h"
#include "pve/register_types.h"
#include "scene/register_types.h"
#include "tools/register_types.h"
#include "ui/register_types.h"

namespace boot {

void RegisterClientTypes(TypeRegistry& registry) {
    RegisterSharedTypes(registry);
    ui::RegisterTypes(registry);
    scene::RegisterTypes(registry);
    lobby_ui::RegisterTypes(registry);
    hud::RegisterTypes(registry);
    pve::RegisterTypes(registry);
    tools::RegisterTypes(registry);
    registry.Add<ClientBoot, BootView, AuthorizationView, SetupBattleAddressView, LoaderView>();
    registry.Add<ServerBoot>();  // the test console's scene runs a battle server inside the client
    // The client has the server's systems as well, for its offline battles: every name that an order gives is here.
    core::ECSBootstrapper::CheckOrders();
}

}  // namespace boot
