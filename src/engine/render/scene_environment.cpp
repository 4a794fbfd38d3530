/*
 * Offers the scene's light settings to scene files and picks the lighting that holds globally.
 * Environments enter a shared list when enabled and leave it when disabled, and Global searches
 * that list anew on each call. Nothing is cached, so a change of IsGlobal counts from the next
 * call on.
 */
#include "engine/render/scene_environment.h"

#include "engine/scene/enabled_list.h"
#include "engine/types/type_builder.h"

namespace engine {

void SceneEnvironment::Describe(TypeBuilder<SceneEnvironment>& type) {
    type.Named("Environment")
        .Field("global", &SceneEnvironment::IsGlobal)
        .Field("sunAngles", &SceneEnvironment::SunAngles)
        .Field("sunColor", &SceneEnvironment::SunColor)
        .Field("sunIntensity", &SceneEnvironment::SunIntensity)
        .Field("ambientSky", &SceneEnvironment::AmbientSky)
        .Field("ambientGround", &SceneEnvironment::AmbientGround)
        .Field("skyTop", &SceneEnvironment::SkyTop)
        .Field("skyHorizon", &SceneEnvironment::SkyHorizon)
        .Field("skyGround", &SceneEnvironment::SkyGround)
        .Field("clouds", &SceneEnvironment::Clouds)
        .Field("stars", &SceneEnvironment::Stars)
        .Field("fogStart", &SceneEnvironment::FogStart)
        .Field("fogEnd", &SceneEnvironment::FogEnd)
        .Field("glow", &SceneEnvironment::Glow)
        .Field("shadowCenter", &SceneEnvironment::ShadowCenter)
        .Field("shadowRadius", &SceneEnvironment::ShadowRadius)
        .Field("movingShadows", &SceneEnvironment::MovingShadows);
}

const Lighting& SceneEnvironment::Global() {
    static constexpr Lighting kClearDay;
    const auto& all = EnabledList<SceneEnvironment>::All();
    // Searching from the back gives the latest of several global environments: with A, B and C
    // enabled in that order and C not global, B is chosen. Disabling B hands the role back to A.
    const auto last =
        std::find_if(all.rbegin(), all.rend(), [](const SceneEnvironment* each) { return each->IsGlobal; });
    if (last == all.rend()) return kClearDay;
    return **last;
}

void SceneEnvironment::OnEnable() {
    EnabledList<SceneEnvironment>::Add(this);
}

void SceneEnvironment::OnDisable() {
    EnabledList<SceneEnvironment>::Remove(this);
}

}  // namespace engine
