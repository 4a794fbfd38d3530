/*
 * Watches the pawn's health and covers the screen with splats when it drops.
 * BloodSplatters::Update compares the health with the last frame's and calls StartBlood, which
 * takes splats from a pool, places them and starts them; each splat then fades by itself and
 * switches itself off, which returns it to the pool. Two clocks run side by side, one per splat
 * and one for the whole group, both unscaled and both measured against the same Lifetime.
 */
#include "hud/widgets/blood_splatters.h"

#include "battle/mobs/mob_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace hud {
namespace {

// An empty list makes at() throw std::out_of_range, so the sprite lists need an entry whenever
// their count per hit is above zero.
template <class T>
const T& AnyOf(const std::vector<T>& choices) {
    return choices.at(Random::Range(0, static_cast<int>(choices.size())));
}

}  // namespace

void BloodSplatAnimator::Awake() {
    _img = Owner().Require<Image>();
    _defaultColor = _img->GetColor();
    Reset();
}

// Undoes what an earlier life left on a reused splat: the faded alpha, the turn or the mirroring,
// and a Play still running, which would otherwise go on replacing the new picture.
void BloodSplatAnimator::Reset() {
    Owner().SetActive(true);
    _img->SetColor(_defaultColor.WithAlpha(1));
    Owner().SetLocalRotation({});
    Owner().SetLocalScale(Vec3(1));
    _startTime = Time::UnscaledNow();
    StopRoutines();
}

void BloodSplatAnimator::Animate(std::vector<Sprite> sprites) {
    Reset();
    Owner().SetLocalScale({Sign(Random::Value() - 0.5f), 1, 1});
    StartRoutine(Play(std::move(sprites)));
}

// The list is taken by value because the coroutine outlives the caller's statement and must own
// what it walks. The last picture stays up until the splat fades.
Task<> BloodSplatAnimator::Play(std::vector<Sprite> sprites) {
    constexpr float kSecondsPerPicture = 0.1f;
    for (const Sprite& sprite : sprites) {
        _img->SetSprite(sprite);
        co_await Delay(kSecondsPerPicture);
    }
}

void BloodSplatAnimator::Show(Sprite sprite) {
    Reset();
    Owner().SetLocalRotation(Euler(0, 0, Random::Range(0, 359)));
    _img->SetSprite(std::move(sprite));
}

void BloodSplatAnimator::Update() {
    // With a Lifetime of 5, a splat 4.4 seconds old has 0.6 left and so an alpha of 0.6; past 5 it
    // goes inactive. Without a parent the lifetime counts as zero.
    const float left = _startTime + (_parent ? _parent->Lifetime : 0) - Time::UnscaledNow();
    if (left < 0) return Owner().SetActive(false);
    _img->SetAlpha(Clamp01(left));
}

void BloodSplatters::BloodSplat::Describe(TypeBuilder<BloodSplat>& type) {
    type.Field("Blood", &BloodSplat::Blood);
}

void BloodSplatters::Describe(TypeBuilder<BloodSplatters>& type) {
    type.Base<HudWidget>()
        .Field("DoNotSpawnRadius", &BloodSplatters::DoNotSpawnRadius)
        .Field("BloodSplatPrefab", &BloodSplatters::BloodSplatPrefab)
        .Field("Lifetime", &BloodSplatters::Lifetime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("PulseFrequency", &BloodSplatters::PulseFrequency)
        .With(UnitsAttribute(UnitKind::Hz))
        .Field("SplattersCountPerHit", &BloodSplatters::SplattersCountPerHit)
        .Field("BloodSprites", &BloodSplatters::BloodSprites)
        .Field("StaticsCountPerHit", &BloodSplatters::StaticsCountPerHit)
        .Field("BloodStatic", &BloodSplatters::BloodStatic);
}

void BloodSplatters::Update() {
    const float now = Time::UnscaledNow();
    // Swings between 0.5 and 1, so the blood throbs but does not vanish between beats.
    const float pulse = 0.75f + 0.25f * std::sin(2 * kPi * PulseFrequency * now);
    // Before the first hit _startTime is minus infinity, which clamps to an alpha of 0.
    Owner().Require<CanvasGroup>().SetAlpha(pulse * Clamp01(_startTime + Lifetime - now));
    if (const auto* mob = TryGetComponent<MobData>(_myMob)) {
        // A fall from 100 to 80 bleeds, a rise does not. A spawn sets _lastHealth to 0, so the new
        // life's first reading cannot pass for a loss.
        if (std::exchange(_lastHealth, mob->Health()) > mob->Health()) StartBlood();
    }
}

void BloodSplatters::StartBlood() {
    for (int count = 0; count < SplattersCountPerHit; ++count)
        GetBloodAnimator(true).Animate(AnyOf(BloodSprites).Blood);
    for (int count = 0; count < StaticsCountPerHit; ++count) GetBloodAnimator(false).Show(AnyOf(BloodStatic));
    _startTime = Time::UnscaledNow();
    Owner().Require<Image>().SetEnabled(true);
}

// The splat returned must be started at once by Animate or Show: until Reset activates it, a
// pooled one still counts as free.
BloodSplatAnimator& BloodSplatters::GetBloodAnimator(bool animated) {
    auto free = std::find_if(_splats.begin(), _splats.end(), [](const auto& splat) { return !splat->IsActive(); });
    if (free == _splats.end()) {
        auto& splat = BloodSplatPrefab.Instantiate(&Owner()).Require<BloodSplatAnimator>();
        splat.Init(*this);
        free = _splats.emplace(free, &splat);
    }
    (*free)->Owner().SetLocalPosition({FindPlace(animated), 0});
    return **free;
}

Vec2 BloodSplatters::FindPlace(bool inTopBand) const {
    constexpr int kTries = 20;  // a radius that leaves no room would draw for ever; then a corner serves
    const Vec2 size = RectTransform::Of(Owner()).Size();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // On a canvas 1080 high the top band runs from 360 to 540. With a radius of 500, (0, 400)
        // is drawn again while (300, 400) just passes.
        const Vec2 place{Random::Range(-size.x / 2, size.x / 2),
                         Random::Range(inTopBand ? size.y / 3 : -size.y / 2, size.y / 2)};
        if (Length(place) >= DoNotSpawnRadius) return place;
    }
    return size / 2.0f;
}

}  // namespace hud
