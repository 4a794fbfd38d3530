#pragma once

#include "boot/server/boot.h"
#include "gamedata/ids/entity_type.h"

namespace gamedata {
class MapInfo;
}

namespace boot {

/// Brings a dedicated battle server up, to where its world waits for players.
class ServerBoot final : public Boot {
public:
    static constexpr std::string_view kScene = "server_start";

    static void Describe(TypeBuilder<ServerBoot>& type);

protected:
    Task<> Run() override;

private:
    Task<> BootBattle();
    /// Throws when the design data has no such map.
    const MapInfo& ChooseMap() const;

    EntityType _startMap;
};

void RegisterServerTypes(TypeRegistry& registry);

}  // namespace boot
