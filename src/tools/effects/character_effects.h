#pragma once

// Prototypes of effects on a character and on the screen. A trigger flag is consumed on the next frame; with no
// editor to set the flags by hand, the effects scene's buttons set them through the commands.

#include "engine/canvas/graphics/image.h"
#include "engine/render/renderer.h"
#include "tools/layer.h"

namespace tools {

/// A glow that rises over a character while it is healed or repaired, and then fades.
class CharRestoreController final : public Component {
public:
    static void Describe(TypeBuilder<CharRestoreController>& type);

    void Start() override;
    void Update() override;

    bool isHealEnable = false;
    bool isRepairEnable = false;
    bool isHealActive = false;
    bool isRepairActive = false;

private:
    void HealSetup(bool on);
    void RepairSetup(bool on);
    void HealTimer();
    void RepairTimer();
    void FadeIn();
    void SetGlowColor(Color color);
    void SetGlow(std::string_view property, float value);

    float fHealTime = 2;    // s
    float fRepairTime = 2;  // s
    float fHealCurrentTime = 0;
    float fRepairCurrentTime = 0;
    Color HealColor, RepairColor;
    Handle<Renderer> CharBody, CharHead;
    Material* CharBodyMaterial = nullptr;  // the renderers' own copies, owned by them
    Material* CharHeadMaterial = nullptr;
    Handle<Object> gFxHeadHeal, gFxBodyHeal, gFxHeadRepair, gFxBodyRepair;
    Handle<Object> HealthIcon, HealthIconTop, RepairIcon, RepairIconTop;
    Handle<Image> HealthIconImage, RepairIconImage;
    float fCurrentParticleTime = 0;
    bool isActiveParticleTimer = false;
    float fCurrentFadeTime = 1;
    bool isFadeTimerActive = false;
    float fCurrentFadePos = 0;
};

/// Splatters, a pulsing rim and two running drips over the screen.
class FlBloodTest final : public Component {
public:
    static void Describe(TypeBuilder<FlBloodTest>& type);

    void Update() override;

    bool isNeedEnable = false;

private:
    void SetUpSplatters();
    void SetUpDrips();
    void FrameTimer();
    void AdvanceDrip(const Handle<Image>& image, int sequence, int& frame, int lastFrame, bool isLonger);
    void Pulse();
    const std::vector<Sprite>& AnimatedBlood(int sequence) const;

    float AnimBloodFramesInSecondAmount = 15;
    float CurrentTime = 0;        // s until the drips' next frame
    float FrameCulldownTime = 0;  // s a drip frame
    Handle<Image> BloodRim;
    std::vector<Sprite> listBloodSprites;
    std::vector<Handle<Image>> listBloodImages;
    Handle<Image> imageAnimBlood_1, imageAnimBlood_2;
    std::vector<Sprite> listAnimatedBlood_0, listAnimatedBlood_1, listAnimatedBlood_2;
    bool isAnimatedBloodEnable = false;
    int rndAnimBlood_1 = 0, rndAnimBlood_2 = 0;
    int listAnimatedBlood_Count_1 = 0, listAnimatedBlood_Count_2 = 0;
    int CurrentSpriteNumberAnim_1 = 0, CurrentSpriteNumberAnim_2 = 0;
    bool isListImageAnim_1Biggest = false;
    float fPulseAlpha = 1;
    float fPulseFrequency = 1;                  // Hz
    float fPulseAmplitude = 4;                  // divides the sine
    Color CurrentImagesColor = Color::White();  // the pulse's, which the blood's own pictures carry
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
    float ShotTrailStartScaleZ = 0;
    float TrailStartPosZ = 0;
    float TrailDistanceZ = 0;
};

}  // namespace tools
