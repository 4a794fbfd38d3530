/*
 * Runs three separate effects: a glow on a character's materials, blood over the screen and a shot
 * trail that stretches. Their commands just raise a flag, which Update takes and clears in one
 * step, so that one request starts one run. Healing and repair have a timer each but share the
 * glow, the particle countdown and the closing fade, so a change to one shows in the other. The
 * two blood drips advance on a common frame timer and stop together, while the splatters are dealt
 * anew on every request.
 */
#include "tools/effects/character_effects.h"

#include "engine/random.h"
#include "engine/render/screen.h"
#include "engine/types/type_builder.h"

namespace tools {
namespace {

constexpr float kParticleSeconds = 4;
constexpr float kFadeSeconds = 1;
// SetUpSplatters picks an index from 0 to 3, so listBloodSprites needs at least four sprites; at()
// throws on a shorter list.
constexpr int kSplatterKinds = 4;
// Has to match the number of lists in AnimatedBlood, whose at() throws for a sequence beyond them.
constexpr int kDripSequences = 3;
constexpr float kMeanBloodAlpha = 0.75f;
constexpr float kLongestTrail = 500;

// Where the two drips may start, in whole pixels of the screen that they were made for: from the first corner up to,
// and not including, the second.
constexpr Vec2 kDripScreen{3120, 1440};
struct DripArea {
    Vec2i From, To;
};
constexpr DripArea kDripAreas[] = {{{160, 480}, {500, 830}}, {{2600, 480}, {3000, 830}}};

}  // namespace

void CharRestoreController::Describe(TypeBuilder<CharRestoreController>& type) {
    using Self = CharRestoreController;
    type.Field("isHealEnable", &Self::isHealEnable)
        .Field("isRepairEnable", &Self::isRepairEnable)
        .Field("fHealTime", &Self::fHealTime)
        .Field("fRepairTime", &Self::fRepairTime)
        .Field("HealColor", &Self::HealColor)
        .Field("RepairColor", &Self::RepairColor)
        .Field("CharBody", &Self::CharBody)
        .Field("CharHead", &Self::CharHead)
        .Field("gFxHeadHeal", &Self::gFxHeadHeal)
        .Field("gFxBodyHeal", &Self::gFxBodyHeal)
        .Field("gFxHeadRepair", &Self::gFxHeadRepair)
        .Field("gFxBodyRepair", &Self::gFxBodyRepair)
        .Field("HealthIcon", &Self::HealthIcon)
        .Field("HealthIconTop", &Self::HealthIconTop)
        .Field("RepairIcon", &Self::RepairIcon)
        .Field("RepairIconTop", &Self::RepairIconTop)
        .Callable("Heal", [](Self& self) { self.isHealEnable = true; })
        .Callable("Repair", [](Self& self) { self.isRepairEnable = true; });
}

void CharRestoreController::Start() {
    // The glow is written to the renderers' own copies, so other users of the same material keep
    // their look. Update writes through these pointers without a check, so they must be set first.
    CharBodyMaterial = &CharBody->OwnMaterial();
    CharHeadMaterial = &CharHead->OwnMaterial();
    HealthIconImage = HealthIcon->Require<Image>();
    RepairIconImage = RepairIcon->Require<Image>();
}

void CharRestoreController::Update() {
    if (std::exchange(isHealEnable, false)) {
        // Repair sets the same countdown. A repair begun 3 s into a heal's particles puts it back
        // to 4 s, and the heal's particles stay for that time too.
        fCurrentParticleTime = kParticleSeconds;
        gFxHeadHeal->SetActive(true);
        gFxBodyHeal->SetActive(true);
        isActiveParticleTimer = true;
        HealSetup(true);
    }
    // Tested after the trigger, so the glow starts to rise on the frame that takes the request.
    if (isHealActive) HealTimer();
    if (std::exchange(isRepairEnable, false)) {
        fCurrentParticleTime = kParticleSeconds;
        gFxHeadRepair->SetActive(true);
        gFxBodyRepair->SetActive(true);
        isActiveParticleTimer = true;
        RepairSetup(true);
    }
    if (isRepairActive) RepairTimer();
    // The effects go out on the frame after the countdown has run out.
    if (isActiveParticleTimer && fCurrentParticleTime > 0) {
        fCurrentParticleTime -= Time::Delta();
    } else if (isActiveParticleTimer) {
        // One countdown serves both kinds, so all four effects are switched off, whichever of them
        // were on.
        for (const Handle<Object>& effect : {gFxHeadHeal, gFxBodyHeal, gFxHeadRepair, gFxBodyRepair})
            effect->SetActive(false);
        isActiveParticleTimer = false;
    }
    // Comes after both timers, so the fade takes its first step on the very frame in which a timer
    // ends.
    if (isFadeTimerActive) FadeIn();
}

void CharRestoreController::HealSetup(bool on) {
    isHealActive = on;
    // Also runs when the heal ends, so the fade that follows is in the heal's color. Both kinds
    // write the same color property, and the last setup to run decides it.
    SetGlowColor(HealColor);
    HealthIcon->SetActive(on);
    HealthIconTop->SetActive(on);
}

void CharRestoreController::RepairSetup(bool on) {
    isRepairActive = on;
    SetGlowColor(RepairColor);
    RepairIcon->SetActive(on);
    RepairIconTop->SetActive(on);
}

void CharRestoreController::HealTimer() {
    // The time is tested before it is advanced, so the last step can pass the end a little: 1.99 s
    // plus a 0.02 s frame gives 2.01 s, a glow of 1.005. The frame after that takes the closing
    // branch. Halfway, at 1 s of 2 s, glow and icon stand at 0.5.
    if (fHealCurrentTime <= fHealTime) {
        fHealCurrentTime += Time::Delta();
        fCurrentFadePos = fHealCurrentTime / fHealTime;
        SetGlow(shader_property::kGlowAmount, fCurrentFadePos);
        SetGlow(shader_property::kGlowTime, fCurrentFadePos);
        HealthIconImage->SetFillAmount(fCurrentFadePos);
        return;
    }
    // Back to 0 here, since a new request does not reset it; a request during a run lets the rise
    // go on from where it is.
    fHealCurrentTime = 0;
    isFadeTimerActive = true;  // a fade under way runs on
    HealthIconImage->SetFillAmount(0);
    HealSetup(false);
}

void CharRestoreController::RepairTimer() {
    if (fRepairCurrentTime <= fRepairTime) {
        fRepairCurrentTime += Time::Delta();
        fCurrentFadePos = fRepairCurrentTime / fRepairTime;
        SetGlow(shader_property::kGlowAmount, fCurrentFadePos);
        SetGlow(shader_property::kGlowTime, fCurrentFadePos);
        RepairIconImage->SetFillAmount(fCurrentFadePos);
        return;
    }
    fRepairCurrentTime = 0;
    isFadeTimerActive = true;
    RepairIconImage->SetFillAmount(0);
    RepairSetup(false);
}

void CharRestoreController::FadeIn() {
    // Takes the glow out, despite the name. The seconds left serve directly as the amount, which
    // therefore starts at 1 because kFadeSeconds is 1; another length would need a division by it.
    // The glow time meanwhile climbs on from where the timer left it, from about 1 to about 2.
    if (fCurrentFadeTime > 0) {
        fCurrentFadeTime -= Time::Delta();
        SetGlow(shader_property::kGlowAmount, fCurrentFadeTime);
        fCurrentFadePos += Time::Delta();
        SetGlow(shader_property::kGlowTime, fCurrentFadePos);
        return;
    }
    SetGlow(shader_property::kGlowAmount, 0);
    SetGlow(shader_property::kGlowTime, 0);
    fCurrentFadePos = 0;
    // Refilled at the end, ready for the next fade, since the timers that start one set only the
    // flag.
    fCurrentFadeTime = kFadeSeconds;
    isFadeTimerActive = false;
}

void CharRestoreController::SetGlowColor(Color color) {
    for (Material* material : {CharBodyMaterial, CharHeadMaterial}) {
        // The glow shader draws nothing of the glow while its keyword is off.
        material->EnableKeyword(shader_property::kGlowKeyword);
        // The keyword is not switched off again in this class; a run ends by bringing the amount
        // to 0.
        material->SetColor(shader_property::kGlowColor, color);
    }
}

void CharRestoreController::SetGlow(std::string_view property, float value) {
    for (Material* material : {CharBodyMaterial, CharHeadMaterial}) material->SetFloat(property, value);
}

void FlBloodTest::Describe(TypeBuilder<FlBloodTest>& type) {
    using Self = FlBloodTest;
    type.Field("isNeedEnable", &Self::isNeedEnable)
        .Field("AnimBloodFramesInSecondAmount", &Self::AnimBloodFramesInSecondAmount)
        .Field("fPulseFrequency", &Self::fPulseFrequency)
        .Field("fPulseAmplitude", &Self::fPulseAmplitude)
        .Field("BloodRim", &Self::BloodRim)
        .Field("listBloodSprites", &Self::listBloodSprites)
        .Field("listBloodImages", &Self::listBloodImages)
        .Field("imageAnimBlood_1", &Self::imageAnimBlood_1)
        .Field("imageAnimBlood_2", &Self::imageAnimBlood_2)
        .Field("listAnimatedBlood_0", &Self::listAnimatedBlood_0)
        .Field("listAnimatedBlood_1", &Self::listAnimatedBlood_1)
        .Field("listAnimatedBlood_2", &Self::listAnimatedBlood_2)
        .Callable("Splatter", [](Self& self) { self.isNeedEnable = true; });
}

void FlBloodTest::Update() {
    if (isAnimatedBloodEnable) {
        FrameTimer();
        Pulse();
    }
    if (!std::exchange(isNeedEnable, false)) return;
    SetUpSplatters();
    // A request while drips are running changes the splatters alone. New drips show their first
    // picture now and are advanced from the next update on, as the frame timer has already had its
    // turn.
    if (!isAnimatedBloodEnable) SetUpDrips();
}

void FlBloodTest::SetUpSplatters() {
    for (const Handle<Image>& image : listBloodImages) {
        image->SetSprite(listBloodSprites.at(Random::Range(0, kSplatterKinds)));
        // A whole number of radians, not of degrees.
        image->Owner().SetLocalRotation(AngleAxis(static_cast<float>(Random::Range(0, 360)) * kRadToDeg, kForward));
    }
}

void FlBloodTest::SetUpDrips() {
    BloodRim->Owner().SetActive(true);
    isAnimatedBloodEnable = true;
    // The rate is read once per run, so a changed value takes effect with the next drips. At 15
    // pictures a second, each stays for about 0.067 s.
    FrameCulldownTime = CurrentTime = 1 / AnimBloodFramesInSecondAmount;
    // Keeps the relative place on any screen: pixel (160, 480) of 3120 by 1440 becomes (80, 240)
    // on a screen of 1560 by 720.
    const auto place = [](const DripArea& area) {
        const Vec2 pixel(Random::Range(area.From.x, area.To.x), Random::Range(area.From.y, area.To.y));
        // Scaled to this screen: on one narrower than the first, the right drip would start beyond its edge.
        return Vec3(pixel / kDripScreen * Vec2(Screen::Width(), Screen::Height()), 0);
    };
    imageAnimBlood_1->Owner().SetPosition(place(kDripAreas[0]));
    imageAnimBlood_2->Owner().SetPosition(place(kDripAreas[1]));
    CurrentSpriteNumberAnim_1 = CurrentSpriteNumberAnim_2 = 0;
    rndAnimBlood_1 = Random::Range(0, kDripSequences);
    // The next sequence in the circle, so the two drips never run the same one: 2 is followed by
    // (2 + 1) % 3 = 0.
    rndAnimBlood_2 = (rndAnimBlood_1 + 1) % kDripSequences;
    imageAnimBlood_1->SetSprite(AnimatedBlood(rndAnimBlood_1).at(0));
    imageAnimBlood_2->SetSprite(AnimatedBlood(rndAnimBlood_2).at(0));
    // The index of the last picture, not the count: 10 pictures give 9. Each sequence needs at
    // least one picture, or at(0) above throws.
    listAnimatedBlood_Count_1 = static_cast<int>(AnimatedBlood(rndAnimBlood_1).size()) - 1;
    listAnimatedBlood_Count_2 = static_cast<int>(AnimatedBlood(rndAnimBlood_2).size()) - 1;
    // On equal lengths this is false and the second drip counts as the longer, so exactly one of
    // the two is in charge of ending the run.
    isListImageAnim_1Biggest = listAnimatedBlood_Count_2 < listAnimatedBlood_Count_1;
}

void FlBloodTest::FrameTimer() {
    CurrentTime -= Time::Delta();
    if (CurrentTime > 0) return;
    // Starts a full period again and drops any overshoot, so an update advances the drips by one
    // picture at most; after a long frame they lag rather than skip.
    CurrentTime = FrameCulldownTime;
    AdvanceDrip(imageAnimBlood_1, rndAnimBlood_1, CurrentSpriteNumberAnim_1, listAnimatedBlood_Count_1,
                isListImageAnim_1Biggest);
    AdvanceDrip(imageAnimBlood_2, rndAnimBlood_2, CurrentSpriteNumberAnim_2, listAnimatedBlood_Count_2,
                !isListImageAnim_1Biggest);
}

void FlBloodTest::AdvanceDrip(const Handle<Image>& image, int sequence, int& frame, int lastFrame, bool isLonger) {
    // The last picture also stays for its full period, because the run ends on the tick after the
    // one that showed it.
    if (frame < lastFrame) {
        image->SetSprite(AnimatedBlood(sequence).at(static_cast<size_t>(++frame)));
    } else if (isLonger) {
        // The shorter drip holds its last picture until the longer one ends them both.
        isAnimatedBloodEnable = false;
        BloodRim->Owner().SetActive(false);
    }
}

void FlBloodTest::Pulse() {
    // With the default divisor of 4 the alpha swings by 0.25 around 0.75, from 0.5 to 1. A larger
    // fPulseAmplitude makes the pulse weaker, and one below 4 takes the alpha above 1.
    fPulseAlpha = std::sin(fPulseFrequency * 2 * kPi * Time::UnscaledNow()) / fPulseAmplitude + kMeanBloodAlpha;
    CurrentImagesColor = Color::White().WithAlpha(fPulseAlpha);
    for (const Handle<Image>& image : listBloodImages) image->SetColor(CurrentImagesColor);
    for (const Handle<Image>& image : {BloodRim, imageAnimBlood_1, imageAnimBlood_2})
        image->SetColor(CurrentImagesColor);
}

const std::vector<Sprite>& FlBloodTest::AnimatedBlood(int sequence) const {
    const std::array sequences{&listAnimatedBlood_0, &listAnimatedBlood_1, &listAnimatedBlood_2};
    return *sequences.at(static_cast<size_t>(sequence));
}

void LastShotController::Describe(TypeBuilder<LastShotController>& type) {
    using Self = LastShotController;
    type.Field("LastShot", &Self::LastShot)
        .Field("isLastShotStart", &Self::isLastShotStart)
        .Field("isNeedReset_Disable", &Self::isNeedReset_Disable)
        .Field("ShotTrail", &Self::ShotTrail)
        .Callable("Shoot", [](Self& self) { self.isLastShotStart = true; })
        .Callable("Reset", [](Self& self) { self.isNeedReset_Disable = true; });
}

void LastShotController::Start() {
    LastShot->SetActive(false);
    // Taken before any stretching: the scale is what a reset returns to, and the position is what
    // the distance flown is measured from.
    ShotTrailStartScaleZ = ShotTrail->LocalScale().z;
    TrailStartPosZ = ShotTrail->Position().z;
}

void LastShotController::Update() {
    if (std::exchange(isLastShotStart, false)) LastShot->SetActive(true);
    // Handled after the start flag, so when both are raised in one frame the shot ends up hidden.
    // The length is read below this, so it is already the restored one.
    if (std::exchange(isNeedReset_Disable, false)) {
        LastShot->SetActive(false);
        SetTrailLength(ShotTrailStartScaleZ);
    }
    const float length = ShotTrail->LocalScale().z;
    // The limit is tested before growing, so the final length can lie beyond it: 490 with a
    // distance of 30 ends at 520.
    if (!LastShot->ActiveSelf() || length >= kLongestTrail) return;
    TrailDistanceZ = std::abs(ShotTrail->Position().z - TrailStartPosZ);
    // The whole distance from the start is added on every update, not just the latest step, so the
    // growth speeds up. From length 1, distances of 2 and then 4 give 3 and then 7.
    SetTrailLength(length + TrailDistanceZ);
}

void LastShotController::SetTrailLength(float length) const {
    ShotTrail->SetLocalScale({ShotTrail->LocalScale().x, ShotTrail->LocalScale().y, length});
}

}  // namespace tools
