#pragma once

#include "engine/scene/instantiate.h"
#include "scene/layer.h"

namespace engine {
class ParticleSystem;
}

namespace scene {

class PlayerController;

/// Publishes for the shaders where the light comes from: once, or each frame while `isNeedUpdate`.
class SunOrientation final : public Component {
public:
    static constexpr std::string_view kProperty = "Vector3_C3E1C8E1";

    static void Describe(TypeBuilder<SunOrientation>& type);

    void UpdateOrientation();
    void Start() override { UpdateOrientation(); }
    void Update() override;

    Handle<Object> TransformMainLight;
    bool isNeedUpdate = false;
    bool isNeed_PC_Direction = false;  // the way that the light travels, not the way to it
    Vec3 MainLightDirection;
};

/// The same under another name, and only while `isNeedUpdate`.
class SL_LightDirrectionForShader final : public Component {
public:
    static constexpr std::string_view kProperty = "_LightVectorShader";

    static void Describe(TypeBuilder<SL_LightDirrectionForShader>& type);

    void UpdateOrientation();
    void Update() override;

    bool isNeedUpdate = true;
    bool isNeed_PC_Direction = false;
    Vec3 lightDirection;
};

/// For authors: replaces its children with a copy of one of them over every shoot point.
class ReflectionProbeSync final : public Component {
public:
    static void Describe(TypeBuilder<ReflectionProbeSync>& type);

    void Sync();

private:
    Handle<Object> _orig;
    Vec3 _offset;
};

/// Plays an effect while the pawn of the player controller above it uses a medkit. Kept for old character scenes:
/// the repair effect is never played.
class CharacterFX final : public Component {
public:
    static void Describe(TypeBuilder<CharacterFX>& type);

    void Awake() override;
    void Update() override;
    void SetMedikitState(bool state);
    /// Makes the effect under this object the first time it is asked for.
    ParticleSystem& GetFX(const ObjectTemplate& prefab, Handle<ParticleSystem>& instance);

    ObjectTemplate HealFXPrefab;
    ObjectTemplate RepairFXPrefab;

private:
    Handle<PlayerController> _pc;
    Handle<ParticleSystem> _healFX;
    Handle<ParticleSystem> _repairFX;
    bool _isHealfxEnabled = false;
};

}  // namespace scene
