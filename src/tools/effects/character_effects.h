#pragma once

// Prototypes of effects on a character and on the screen. A trigger flag is consumed on the next frame.

#include "engine/canvas/graphics/image.h"
#include "engine/render/renderer.h"
#include "tools/layer.h"

namespace tools {

/// A glow that rises over a character while it is healed or repaired, and then fades.
class CharRestoreController final : public Component {
public:
    static void Describe(TypeBuilder<CharRestoreController>& type);

    void Update() override;

private:
    /// Healing or repairing.
    struct Restoring {
        static void Describe(TypeBuilder<Restoring>& type);

        Color Glow;
        float Seconds = 2;
        std::vector<Handle<Object>> Effects;
        Handle<Image> Icon;
        Handle<Object> IconTop;

        bool IsTriggered = false;
        bool IsActive = false;
        float Elapsed = 0;
    };

    void Advance(Restoring& restoring);
    void SetUp(Restoring& restoring, bool on);
    void SetGlow(float amount, float position);
    void Fade();

    Restoring _heal, _repair;
    std::vector<Handle<Renderer>> _renderers;  // body and head
    std::optional<float> _particleSecondsLeft;
    std::optional<float> _fadeSecondsLeft;
    float _glowPosition = 0;
};

/// Splatters, a pulsing rim and two running drips over the screen.
class FlBloodTest final : public Component {
public:
    static void Describe(TypeBuilder<FlBloodTest>& type);

    void Update() override;

    bool isNeedEnable = false;

private:
    struct Drip {
        size_t Sequence = 0;
        size_t Frame = 0;
    };

    void SetUpSplatters();
    void SetUpDrips();
    void AdvanceDrips();
    void Pulse();

    float AnimBloodFramesInSecondAmount = 15;
    float fPulseFrequency = 1;
    float fPulseAmplitude = 4;
    Handle<Image> BloodRim;
    std::vector<Sprite> listBloodSprites;
    std::vector<Handle<Image>> listBloodImages;
    std::array<Handle<Image>, 2> _dripImages;
    std::array<std::vector<Sprite>, 3> _dripSequences;

    Color CurrentImagesColor = Color::White();  // the pulse's, which the blood's own pictures carry
    std::array<Drip, 2> _drips;
    bool _dripsRun = false;
    float _untilNextFrame = 0;
};

/// Shows a last shot and stretches its trail as it flies.
class LastShotController final : public Component {
public:
    static void Describe(TypeBuilder<LastShotController>& type);

    void Start() override;
    void Update() override;

    bool isLastShotStart = false;
    bool isNeedReset_Disable = false;

private:
    void SetTrailLength(float length) const;

    Handle<Object> LastShot, ShotTrail;
    float _startLength = 0;
    float _startZ = 0;
};

}  // namespace tools
