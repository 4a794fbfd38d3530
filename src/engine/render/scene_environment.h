#pragma once

#include "engine/render/lighting.h"
#include "engine/scene/component.h"

namespace engine {

/// The light of a scene, or of the cameras that name it.
class SceneEnvironment final : public Component, public Lighting {
public:
    static void Describe(TypeBuilder<SceneEnvironment>& type);

    /// That of the global environment that was enabled last; a clear day if there is none.
    static const Lighting& Global();

    void OnEnable() override;
    void OnDisable() override;

    bool IsGlobal = true;
};

}  // namespace engine
