#pragma once

#include "boot/server/layer.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "gamedata/design/asset_ref.h"

namespace engine {
class TypeRegistry;
}

namespace boot {

/// The one object of a start scene. It prepares the process and runs its program's start-up, once.
class Boot : public Component {
public:
    static void Describe(TypeBuilder<Boot>& type);

    void Awake() override;
    void Start() override { Spawn(Run()); }

    /// Copied into the switches of the profile file's scrambler and of the design data when the boot wakes.
    bool UseSecureDiskStorage = true;
    bool GdDataFromJson = false;

protected:
    virtual Task<> Run() = 0;

    /// Makes the object that carries the core, the network manager and the local host.
    Task<> InstantiateGame();

private:
    AssetRef _gameTemplateRef;
    AssetRef _buildInfoAsset;  // a text asset: the build's description that the core object reads
};

/// The types that both programs need: everything from the engine up to the network.
void RegisterSharedTypes(TypeRegistry& registry);

}  // namespace boot
