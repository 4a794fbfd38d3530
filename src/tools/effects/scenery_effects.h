#pragma once

// Prototypes of effects in the scenery. A trigger flag is consumed on the next frame.

#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "tools/layer.h"

namespace tools {

/// A platform that charges up while it is switched on, and takes its character away in a flash when it is switched off.
class TeleportSwitchPosController : public Component {
public:
    static void Describe(TypeBuilder<TeleportSwitchPosController>& type);

    void Start() override;
    void Update() override;

    bool isTeleportActive = false;
    bool isNeedCharacterEnable = false;

protected:
    Object& Part(const std::string& name) const;
    /// Lets the glowing material of that part follow the progress.
    void Charge(const std::string& name);
    virtual void MoveParts() {}

    float _progress = 0;  // may pass 0 and 1 by a frame's step

private:
    void ChangeProgress(float change);

    float TeleportTime = 1;
    Handle<Object> CharacterForTest;
    Handle<Animator> _cylinder;
    Handle<Object> _flash;
    MaterialList _materials;
};

/// The same with six rings that rise and spin.
class TeleportChangeClothes final : public TeleportSwitchPosController {
public:
    void Start() override;

private:
    void MoveParts() override;

    std::vector<Handle<Object>> _rings;
};

/// Lets an animation hide the teleport's cylinder.
class EnergyCylinderController final : public Component {
public:
    static void Describe(TypeBuilder<EnergyCylinderController>& type);
    void DisableEnergyCylinder() { Owner().SetActive(false); }
};

/// Moves an object along waypoints, turning to the next when it comes near one.
class MoverByPoints final : public Component {
public:
    static void Describe(TypeBuilder<MoverByPoints>& type);

    void Start() override;
    void Update() override;

private:
    void BeginLeg(size_t waypoint, Vec3 from);

    Handle<Object> gMoverObject;
    std::vector<Vec3> listWaypoints;
    float speed = 20;  // m/s
    float ClosedDistance = 20;

    size_t _next = 1;
    Vec3 _legStart;
    float _legStartTime = 0;
};

/// Breaks the chosen windows of a car.
class TestCarGlassDamage final : public Component {
public:
    enum class EWindow : uint8_t { Front, Back, FrontLeft, RearLeft, FrontRight, RearRight };

    static void Describe(TypeBuilder<TestCarGlassDamage>& type);

    void Damage(EWindow window) { _damaged.at(static_cast<size_t>(window)) = true; }
    void Update() override;

private:
    std::array<Handle<Object>, 6> _windows;  // by EWindow
    std::array<bool, 6> _damaged{};
    std::string Part = "===============================";  // a divider in the inspector; nothing reads it
};

/// Holds a scale for authoring tools.
class FPSParticleSystemScaler final : public Component {
public:
    static void Describe(TypeBuilder<FPSParticleSystemScaler>& type);
    void Start() override { oldScale = particlesScale; }

    float particlesScale = 1;
    float oldScale = 0;
};

/// Pairs the properties of two shaders, for authoring tools.
struct ShaderMigrationPreset {
    std::string shaderA, shaderB;
    std::vector<std::string> propertiesA, propertiesB;
};

}  // namespace tools
