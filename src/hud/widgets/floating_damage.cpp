/*
 * Turns each hit by the local player into a number that flies off in an arc and fades. OnMobHit
 * creates the label and records the hit; LateUpdate works out each label's place afresh from that
 * record, so no position is carried from frame to frame, and destroys the label when its time is
 * up. The flight and the lifetime run on unscaled time, the fade on game time.
 */
#include "hud/widgets/floating_damage.h"

#include "engine/canvas/layout/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "hud/screen/hud.h"

namespace hud {

void FloatingDamage::Describe(TypeBuilder<FloatingDamage>& type) {
    type.Base<HudWidget>()
        .Field("FloatingPrefab", &FloatingDamage::FloatingPrefab)
        .Field("Lifetime", &FloatingDamage::Lifetime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("Angle", &FloatingDamage::Angle)
        .With(UnitsAttribute(UnitKind::degrees))
        .Field("AngleDeviation", &FloatingDamage::AngleDeviation)
        .With(UnitsAttribute(UnitKind::degrees))
        .Field("StartVelocity", &FloatingDamage::StartVelocity)
        .Field("G", &FloatingDamage::G)
        .Field("Offset", &FloatingDamage::Offset)
        .Field("PerksColor", &FloatingDamage::PerksColor)
        .Field("PerksScale", &FloatingDamage::PerksScale)
        .With(MinAttribute(1))
        .Field("CriticalColor", &FloatingDamage::CriticalColor)
        .Field("CriticalScale", &FloatingDamage::CriticalScale)
        .With(MinAttribute(1));
}

// The base must run first, since it finds the _hud whose signal is connected here.
void FloatingDamage::Awake() {
    HudWidget::Awake();
    _hud->MobHitted.Connect(this, &FloatingDamage::OnMobHit);
}

void FloatingDamage::OnMobHit(Entity, Entity attacker, const HitComponent& hit) {
    // Until the first spawn _myPlayer is unset, so without the null test a hit that has no
    // attacker could match it.
    if (attacker.IsNull() || attacker != _myPlayer) return;
    Text& label = FloatingPrefab.Instantiate(&Owner()).Require<Text>();
    label.SetText(ToText(hit.Damage));
    // The head takes precedence: a head hit through cover gets the critical colour and scale, not
    // those of the perks.
    const bool isCritical = hit.BodyParts == EBodyPart::Head;
    if (isCritical || hit.Bullet == EBullet::CoverPiercedBullet) {
        label.SetColor(isCritical ? CriticalColor : PerksColor);
        label.Owner().SetLocalScale(label.Owner().LocalScale() * (isCritical ? CriticalScale : PerksScale));
    }
    // With the defaults this draws from 40 to 50 degrees, kept in radians for the sine and cosine.
    const float angle = Random::Range(Angle - AngleDeviation, Angle + AngleDeviation) * kDegToRad;
    _hits.push_back({hit.Point, Time::UnscaledNow(), angle, label, Offset, Time::Now()});
}

void FloatingDamage::LateUpdate() {
    // The predicate does the frame's work as well as choosing what to erase, so it must visit all
    // records. At 45 degrees and the default speed and G, a number one second old stands about 71
    // to the right and 21 up; at two seconds it has dropped to 59 below its start.
    std::erase_if(_hits, [this](const HitRecord& hit) {
        const float age = Time::UnscaledNow() - hit.Time;
        if (age > Lifetime) {
            hit.Float->Owner().Destroy();
            return true;
        }
        // In screen pixels, from the hit's own place on the screen.
        const Vec2 flight =
            Vec2(std::cos(hit.Angle), std::sin(hit.Angle)) * StartVelocity * age - Vec2(0, G * age * age / 2);
        // Projected anew each frame, so the number stays with the place of the hit while the
        // camera turns.
        const Vec3 pixel = Eye().WorldToScreenPoint(hit.HitPoint);
        const auto place =
            pixel.z > 0 ? RectTransform::Of(Owner()).ScreenToLocal(Vec2(pixel) + flight) : std::optional<Vec2>();
        const float faded = (Time::Now() - hit.FadeStart) / Lifetime;  // the fade runs on game time
        // A hit behind the camera has no place on the screen: its number is hidden rather than drawn mirrored.
        hit.Float->SetAlpha(place ? std::clamp(1 - faded, 0.0f, 1.0f) : 0);
        // Offset is added after the conversion, so it is in the widget's own units and not in
        // pixels.
        if (place) hit.Float->Owner().SetLocalPosition({*place + hit.Offset, 0});
        return false;
    });
}

}  // namespace hud
