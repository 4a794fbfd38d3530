#pragma once

#include "boot/server/layer.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "gamedata/design/asset_ref.h"

namespace engine {
class TypeRegistry;
}
namespace core {
class GameNotificationsManager;
}

namespace boot {

/// The one object of a start scene. It prepares the process and runs its program's start-up, once.
class Boot : public Component {
public:
    static void Describe(TypeBuilder<Boot>& type);

    void Awake() override;
    /// Each program has a start scene, and a boot class, of its own (the server links no picture or sound code), so the
    /// program, not the battle-host switch, chooses the flow.
    void Start() override { Spawn(Run()); }

    /// Copied into the switches of the profile file's scrambler and of the design data when the boot wakes.
    bool UseSecureDiskStorage = true;
    bool GdDataFromJson = false;

protected:
    virtual Task<> Run() = 0;

    /// Makes the object that carries the core, the network manager and the local host, and gives it back.
    Task<Handle<Object>> InstantiateGame();

private:
    AssetRef _gameTemplateRef;
    Handle<core::GameNotificationsManager>
        _gameNotificationsManager;  // handed to the core before it wakes; none on a server
    AssetRef _buildInfoAsset;       // a text asset: the build's description that the core object reads
};

/// The types that both programs need: everything from the engine up to the network.
void RegisterSharedTypes(TypeRegistry& registry);

}  // namespace boot
