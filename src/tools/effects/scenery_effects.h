#pragma once

// Prototypes of effects in the scenery. A trigger flag is consumed on the next frame; with no editor to set the
// flags by hand, the effects scene's buttons set them through the commands.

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
    /// The glowing material of that part, which follows the progress.
    Material& ChargedMaterial(const std::string& name) const;
    virtual void WriteProgress();
    virtual void MoveRings() {}
    virtual void SpinRings() {}

    static void Charge(Material& material, float progress);

    float CurrentPosCircleOnLerp = 0;  // may pass 0 and 1 by a frame's step

private:
    Handle<Object> TeleportEnergyCylinder;
    Material* matPlatformCenter = nullptr;  // owned by its renderer
    Handle<Animator> _cylinderAnimator;
    float TeleportTime = 1;  // s
    Handle<Object> FlashFX;
    Handle<Object> CharacterForTest;
};

/// The same with six rings that rise and spin.
class TeleportChangeClothes final : public TeleportSwitchPosController {
public:
    static void Describe(TypeBuilder<TeleportChangeClothes>& type);

    void Start() override;

private:
    struct Ring {
        const char* Number;
        Handle<Object>& Node;
        float& Speed;  // degrees a second at full progress
        Vec3& StartPos;
        Vec3& EndPos;
        Material*& Glow;
    };

    std::array<Ring, 6> Rings();
    void WriteProgress() override;
    void MoveRings() override;
    void SpinRings() override;

    Handle<Object> Part_circle_platform_1, Part_circle_platform_3, Part_circle_platform_4, Part_circle_platform_5,
        Part_circle_platform_6, Part_circle_platform_7;
    float circle_1_speed = 150, circle_3_speed = 450, circle_4_speed = 250, circle_5_speed = 550, circle_6_speed = 550,
          circle_7_speed = 350;
    // Places in the world, which a scene sets over its own platform.
    Vec3 circle_1_StartPos{0, 0.1f, 0}, circle_1_EndPos{0, 0.4f, 0};
    Vec3 circle_3_StartPos{0, 0.1f, 0}, circle_3_EndPos{0, 1.6f, 0};
    Vec3 circle_4_StartPos{0, 0.1f, 0}, circle_4_EndPos{0, 0.8f, 0};
    Vec3 circle_5_StartPos{0, 0.1f, 0}, circle_5_EndPos{0, 2, 0};
    Vec3 circle_6_StartPos{0, 0.1f, 0}, circle_6_EndPos{0, 2, 0};
    Vec3 circle_7_StartPos{0, 0.1f, 0}, circle_7_EndPos{0, 1.2f, 0};
    Material *matTelCyrcle_1 = nullptr, *matTelCyrcle_3 = nullptr, *matTelCyrcle_4 = nullptr, *matTelCyrcle_5 = nullptr,
             *matTelCyrcle_6 = nullptr, *matTelCyrcle_7 = nullptr;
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
    Handle<Object> gMoverObject;
    std::vector<Vec3> listWaypoints;
    size_t currentMarkerIndex = 0;
    size_t nextMarkerIndex = 1;
    size_t fixMarkerIndex = 0;
    float speed = 20;  // m/s
    float ClosedDistance = 20;
    float startTime = 0;  // s, of the current leg
    float journeyLengthMainPath = 0;
    float journeyLengthFixPath = 0;
    float distCovered = 0;
    float fractionOfJourney = 0;
    float DistanceToWaypoint = 0;
    bool isCurvePath = false;
    Vec3 SavedPosition;  // where the current leg began
};

/// Breaks the chosen windows of a car.
class TestCarGlassDamage final : public Component {
public:
    enum class EWindow : uint8_t { Front, Back, FrontLeft, RearLeft, FrontRight, RearRight };

    static void Describe(TypeBuilder<TestCarGlassDamage>& type);

    void Damage(EWindow window);
    void Update() override;

    bool isDamageFrontGlass = false, isDamageBackGlass = false, isDamageFrontLeftGlass = false,
         isDamageRearLeftGlass = false, isDamageFrontRightGlass = false, isDamageRearRightGlass = false;

private:
    struct Window {
        bool& IsDamaged;
        Handle<Object>& Glass;
    };
    std::array<Window, 6> Windows();  // by EWindow

    Handle<Object> FrontGlass, BackGlass, FrontLeftGlass, RearLeftGlass, FrontRightGlass, RearRightGlass;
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
