#include "tools/effects/character_effects.h"

#include "engine/random.h"
#include "engine/render/screen.h"
#include "engine/types/type_builder.h"

namespace tools {
namespace {

constexpr float kParticleSeconds = 4;
constexpr float kFadeSeconds = 1;
constexpr int kSplatterKinds = 4;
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

void CharRestoreController::Restoring::Describe(TypeBuilder<Restoring>& type) {
    type.Field("Glow", &Restoring::Glow)
        .Field("Seconds", &Restoring::Seconds)
        .Field("Effects", &Restoring::Effects)
        .Field("Icon", &Restoring::Icon)
        .Field("IconTop", &Restoring::IconTop);
}

void CharRestoreController::Describe(TypeBuilder<CharRestoreController>& type) {
    using Self = CharRestoreController;
    type.Field("_heal", &Self::_heal)
        .Field("_repair", &Self::_repair)
        .Field("_renderers", &Self::_renderers)
        .Callable("Heal", [](Self& self) { self._heal.IsTriggered = true; })
        .Callable("Repair", [](Self& self) { self._repair.IsTriggered = true; });
}

void CharRestoreController::Update() {
    Advance(_heal);
    Advance(_repair);
    // The effects go out on the frame after the countdown has run out.
    if (_particleSecondsLeft && *_particleSecondsLeft > 0) {
        *_particleSecondsLeft -= Time::Delta();
    } else if (_particleSecondsLeft) {
        _particleSecondsLeft.reset();
        for (const Restoring* restoring : {&_heal, &_repair}) {
            for (const Handle<Object>& effect : restoring->Effects) effect->SetActive(false);
        }
    }
    if (_fadeSecondsLeft) Fade();
}

void CharRestoreController::Advance(Restoring& restoring) {
    if (std::exchange(restoring.IsTriggered, false)) {
        _particleSecondsLeft = kParticleSeconds;
        for (const Handle<Object>& effect : restoring.Effects) effect->SetActive(true);
        SetUp(restoring, true);
    }
    if (!restoring.IsActive) return;
    if (restoring.Elapsed <= restoring.Seconds) {
        restoring.Elapsed += Time::Delta();
        const float progress = restoring.Elapsed / restoring.Seconds;
        SetGlow(progress, progress);
        restoring.Icon->SetFillAmount(progress);
        return;
    }
    restoring.Elapsed = 0;
    restoring.Icon->SetFillAmount(0);
    if (!_fadeSecondsLeft) _fadeSecondsLeft = kFadeSeconds;  // a fade under way runs on
    SetUp(restoring, false);
}

void CharRestoreController::SetUp(Restoring& restoring, bool on) {
    restoring.IsActive = on;
    for (const Handle<Renderer>& renderer : _renderers) {
        // The glow shader draws nothing of the glow while its keyword is off.
        renderer->OwnMaterial().EnableKeyword(shader_property::kGlowKeyword);
        renderer->OwnMaterial().SetColor(shader_property::kGlowColor, restoring.Glow);
    }
    restoring.Icon->Owner().SetActive(on);
    restoring.IconTop->SetActive(on);
}

void CharRestoreController::SetGlow(float amount, float position) {
    _glowPosition = position;
    for (const Handle<Renderer>& renderer : _renderers) {
        renderer->OwnMaterial().SetFloat(shader_property::kGlowAmount, amount);
        renderer->OwnMaterial().SetFloat(shader_property::kGlowTime, position);
    }
}

void CharRestoreController::Fade() {
    if (*_fadeSecondsLeft > 0) {
        *_fadeSecondsLeft -= Time::Delta();
        return SetGlow(*_fadeSecondsLeft, _glowPosition + Time::Delta());
    }
    SetGlow(0, 0);
    _fadeSecondsLeft.reset();
}

void FlBloodTest::Describe(TypeBuilder<FlBloodTest>& type) {
    using Self = FlBloodTest;
    type.Field("AnimBloodFramesInSecondAmount", &Self::AnimBloodFramesInSecondAmount)
        .Field("fPulseFrequency", &Self::fPulseFrequency)
        .Field("fPulseAmplitude", &Self::fPulseAmplitude)
        .Field("BloodRim", &Self::BloodRim)
        .Field("listBloodSprites", &Self::listBloodSprites)
        .Field("listBloodImages", &Self::listBloodImages)
        .Field("_dripImages", &Self::_dripImages)
        .Field("_dripSequences", &Self::_dripSequences)
        .Callable("Splatter", [](Self& self) { self.isNeedEnable = true; });
}

void FlBloodTest::Update() {
    if (_dripsRun) {
        _untilNextFrame -= Time::Delta();
        if (_untilNextFrame <= 0) AdvanceDrips();
        Pulse();
    }
    if (!std::exchange(isNeedEnable, false)) return;
    SetUpSplatters();
    if (!_dripsRun) SetUpDrips();
}

void FlBloodTest::SetUpSplatters() {
    for (const Handle<Image>& image : listBloodImages) {
        image->SetSprite(listBloodSprites.at(Random::Range(0, kSplatterKinds)));
        image->Owner().SetLocalRotation(AngleAxis(static_cast<float>(Random::Range(0, 360)) * kRadToDeg, kForward));
    }
}

void FlBloodTest::SetUpDrips() {
    BloodRim->Owner().SetActive(true);
    _dripsRun = true;
    _untilNextFrame = 1 / AnimBloodFramesInSecondAmount;
    const size_t first = Random::Range(0, static_cast<int>(_dripSequences.size()));
    for (size_t i = 0; i < _drips.size(); ++i) {
        const auto& [from, to] = kDripAreas[i];
        const Vec2 place(Random::Range(from.x, to.x), Random::Range(from.y, to.y));
        _drips[i] = {(first + i) % _dripSequences.size(), 0};
        // Scaled to this screen: on one narrower than the first, the right drip would start beyond its edge.
        _dripImages[i]->Owner().SetPosition({place / kDripScreen * Vec2(Screen::Width(), Screen::Height()), 0});
        _dripImages[i]->SetSprite(_dripSequences[_drips[i].Sequence].at(0));
    }
}

void FlBloodTest::AdvanceDrips() {
    _untilNextFrame = 1 / AnimBloodFramesInSecondAmount;
    _dripsRun = false;  // unless one of them has a frame left
    for (size_t i = 0; i < _drips.size(); ++i) {
        const std::vector<Sprite>& sequence = _dripSequences[_drips[i].Sequence];
        if (_drips[i].Frame + 1 >= sequence.size()) continue;
        _dripImages[i]->SetSprite(sequence[++_drips[i].Frame]);
        _dripsRun = true;
    }
    BloodRim->Owner().SetActive(_dripsRun);
}

void FlBloodTest::Pulse() {
    const float alpha = std::sin(fPulseFrequency * 2 * kPi * Time::UnscaledNow()) / fPulseAmplitude + kMeanBloodAlpha;
    CurrentImagesColor = Color::White().WithAlpha(alpha);
    for (const Handle<Image>& image : listBloodImages) image->SetColor(CurrentImagesColor);
    for (const Handle<Image>& image : _dripImages) image->SetColor(CurrentImagesColor);
    BloodRim->SetColor(CurrentImagesColor);
}

void LastShotController::Describe(TypeBuilder<LastShotController>& type) {
    using Self = LastShotController;
    type.Field("LastShot", &Self::LastShot)
        .Field("ShotTrail", &Self::ShotTrail)
        .Callable("Shoot", [](Self& self) { self.isLastShotStart = true; })
        .Callable("Reset", [](Self& self) { self.isNeedReset_Disable = true; });
}

void LastShotController::Start() {
    LastShot->SetActive(false);
    _startLength = ShotTrail->LocalScale().z;
    _startZ = ShotTrail->Position().z;
}

void LastShotController::Update() {
    if (std::exchange(isLastShotStart, false)) LastShot->SetActive(true);
    if (std::exchange(isNeedReset_Disable, false)) {
        LastShot->SetActive(false);
        SetTrailLength(_startLength);
    }
    const float length = ShotTrail->LocalScale().z;
    if (LastShot->ActiveSelf() && length < kLongestTrail)
        SetTrailLength(length + std::abs(ShotTrail->Position().z - _startZ));
}

void LastShotController::SetTrailLength(float length) const {
    ShotTrail->SetLocalScale({ShotTrail->LocalScale().x, ShotTrail->LocalScale().y, length});
}

}  // namespace tools
