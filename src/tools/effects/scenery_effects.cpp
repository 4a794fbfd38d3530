/*
 * Runs scenery effects frame by frame: a platform that charges and discharges, rings that follow
 * its charge, an object that travels along waypoints, and car windows that break on request. The
 * Describe methods register fields and commands by name; Switch and Damage only set flags, which
 * the next Update acts on. In the teleport pair one progress value links everything: Update steps
 * it, then virtual methods pass it to the materials and rings. Start has to run first, since it
 * finds the parts that Update uses.
 */
#include "tools/effects/scenery_effects.h"

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "scene/projectiles/shoot_mark.h"

namespace tools {
namespace {

constexpr auto kChargeProperty = "Vector1_73DD0E83";

}  // namespace

void TeleportSwitchPosController::Describe(TypeBuilder<TeleportSwitchPosController>& type) {
    using Self = TeleportSwitchPosController;
    // Switch copies the new state into the character request: off to on makes both true, on to off
    // makes both false, which also withdraws a request that Update has not yet consumed.
    type.Field("isTeleportActive", &Self::isTeleportActive)
        .Field("TeleportTime", &Self::TeleportTime)
        .Field("CharacterForTest", &Self::CharacterForTest)
        .Field("isNeedCharacterEnable", &Self::isNeedCharacterEnable)
        .Callable("Switch",
                  [](Self& self) { self.isNeedCharacterEnable = self.isTeleportActive = !self.isTeleportActive; });
}

void TeleportSwitchPosController::Start() {
    TeleportEnergyCylinder = Part("TeleportEnergyCylinder");
    FlashFX = Part("TeleportFlash");
    FlashFX->SetActive(false);
    matPlatformCenter = &ChargedMaterial("circle_platform_center");
    // This call is virtual and may land in an override, so whatever that override uses must be
    // ready by now, as matPlatformCenter is.
    WriteProgress();
    _cylinderAnimator = TeleportEnergyCylinder->Require<Animator>();
    TeleportEnergyCylinder->SetActive(false);
}

Object& TeleportSwitchPosController::Part(const std::string& name) const {
    Object* part = Owner().FindDeep(name);
    if (!part) throw std::logic_error(Owner().Path() + " has no " + name);
    return *part;
}

Material& TeleportSwitchPosController::ChargedMaterial(const std::string& name) const {
    // The glowing material is a part's second; a part drawn with one material alone glows all over.
    const MaterialList& materials = Part(name).Require<MeshRenderer>().OwnMaterials();
    // Two materials or more give index 1; a single one gives min(1, 0) = 0.
    return *materials.at(std::min<size_t>(1, materials.size() - 1));
}

void TeleportSwitchPosController::Update() {
    if (std::exchange(isNeedCharacterEnable, false)) CharacterForTest->SetActive(true);
    // The share of a full charge that this frame is worth: 0.02 s with TeleportTime at 2 gives
    // 0.01, whatever the frame rate.
    const float step = Time::Delta() / TeleportTime;
    if (isTeleportActive) {
        if (FlashFX->ActiveSelf()) FlashFX->SetActive(false);
        if (!TeleportEnergyCylinder->ActiveSelf()) TeleportEnergyCylinder->SetActive(true);
        if (!_cylinderAnimator->GetBool("isActive")) {
            _cylinderAnimator->SetBool("isDisable", false);
            _cylinderAnimator->SetBool("isActive", true);
        }
        // The test comes before the step, so progress may end a little high, as in 0.99 + 0.02 =
        // 1.01, and then stays there. Spinning goes on after that.
        if (CurrentPosCircleOnLerp < 1) {
            CurrentPosCircleOnLerp += step;
            WriteProgress();
            MoveRings();
        }
        SpinRings();
        return;
    }
    // Runs down from wherever the charge stood, so a switch-off at 0.5 takes half of TeleportTime.
    if (CurrentPosCircleOnLerp > 0) {
        CurrentPosCircleOnLerp -= step;
        WriteProgress();
        MoveRings();
        SpinRings();
        // The active character is the guard that fires the flash once: it is hidden on the first
        // discharging frame, so later frames skip this.
        if (CharacterForTest->ActiveSelf()) {
            CharacterForTest->SetActive(false);
            FlashFX->SetActive(true);
        }
    }
    // Only signals the animator. The cylinder object stays active until something such as
    // DisableEnergyCylinder deactivates it.
    if (!_cylinderAnimator->GetBool("isDisable")) {
        _cylinderAnimator->SetBool("isActive", false);
        _cylinderAnimator->SetBool("isDisable", true);
    }
}

void TeleportSwitchPosController::WriteProgress() {
    Charge(*matPlatformCenter, CurrentPosCircleOnLerp);
}

void TeleportSwitchPosController::Charge(Material& material, float progress) {
    // The property gets the raw progress, while the emission below is clamped: 1.01 gives the full
    // base colour, 0.5 half of it and -0.01 black.
    material.SetFloat(kChargeProperty, progress);
    // Our surface shader knows no charge of its own: the glow shows as emission.
    material.SetColor(shader_property::kEmission, material.BaseColor() * Clamp01(progress));
}

void TeleportChangeClothes::Describe(TypeBuilder<TeleportChangeClothes>& type) {
    using Self = TeleportChangeClothes;
    type.Base<TeleportSwitchPosController>()
        .Field("circle_1_speed", &Self::circle_1_speed)
        .Field("circle_3_speed", &Self::circle_3_speed)
        .Field("circle_4_speed", &Self::circle_4_speed)
        .Field("circle_5_speed", &Self::circle_5_speed)
        .Field("circle_6_speed", &Self::circle_6_speed)
        .Field("circle_7_speed", &Self::circle_7_speed)
        .Field("circle_1_StartPos", &Self::circle_1_StartPos)
        .Field("circle_1_EndPos", &Self::circle_1_EndPos)
        .Field("circle_3_StartPos", &Self::circle_3_StartPos)
        .Field("circle_3_EndPos", &Self::circle_3_EndPos)
        .Field("circle_4_StartPos", &Self::circle_4_StartPos)
        .Field("circle_4_EndPos", &Self::circle_4_EndPos)
        .Field("circle_5_StartPos", &Self::circle_5_StartPos)
        .Field("circle_5_EndPos", &Self::circle_5_EndPos)
        .Field("circle_6_StartPos", &Self::circle_6_StartPos)
        .Field("circle_6_EndPos", &Self::circle_6_EndPos)
        .Field("circle_7_StartPos", &Self::circle_7_StartPos)
        .Field("circle_7_EndPos", &Self::circle_7_EndPos);
}

// Each row binds references to this object's members, so a write through a const Ring still
// changes the member. The numbers skip 2 and complete the part names that Start looks up.
std::array<TeleportChangeClothes::Ring, 6> TeleportChangeClothes::Rings() {
    return {{{"1", Part_circle_platform_1, circle_1_speed, circle_1_StartPos, circle_1_EndPos, matTelCyrcle_1},
             {"3", Part_circle_platform_3, circle_3_speed, circle_3_StartPos, circle_3_EndPos, matTelCyrcle_3},
             {"4", Part_circle_platform_4, circle_4_speed, circle_4_StartPos, circle_4_EndPos, matTelCyrcle_4},
             {"5", Part_circle_platform_5, circle_5_speed, circle_5_StartPos, circle_5_EndPos, matTelCyrcle_5},
             {"6", Part_circle_platform_6, circle_6_speed, circle_6_StartPos, circle_6_EndPos, matTelCyrcle_6},
             {"7", Part_circle_platform_7, circle_7_speed, circle_7_StartPos, circle_7_EndPos, matTelCyrcle_7}}};
}

void TeleportChangeClothes::Start() {
    for (const Ring& ring : Rings()) {
        ring.Node = Part(std::string("Part_circle_platform_") + ring.Number);
        ring.Glow = &ChargedMaterial(std::string("Teleport_circle_platform_") + ring.Number);
    }
    // The base Start comes last because it calls WriteProgress, whose override here dereferences
    // each ring's Glow; called first, it would meet null pointers.
    TeleportSwitchPosController::Start();
}

void TeleportChangeClothes::WriteProgress() {
    TeleportSwitchPosController::WriteProgress();
    for (const Ring& ring : Rings()) Charge(*ring.Glow, CurrentPosCircleOnLerp);
}

void TeleportChangeClothes::MoveRings() {
    // Interpolates between two world positions: ring 3 with its default heights 0.1 and 1.6 stands
    // at 0.85 when progress is 0.5. The clamp stops an overshoot from carrying a ring past its
    // end.
    for (const Ring& ring : Rings())
        ring.Node->SetPosition(ring.StartPos + (ring.EndPos - ring.StartPos) * Clamp01(CurrentPosCircleOnLerp));
}

void TeleportChangeClothes::SpinRings() {
    for (const Ring& ring : Rings()) {
        Object& node = *ring.Node;
        // Multiplying on the right turns the ring about its own up axis. The rate scales with
        // progress: 150 degrees a second at 0.5 over 0.02 s makes 1.5 degrees.
        node.SetLocalRotation(node.LocalRotation() *
                              AngleAxis(ring.Speed * CurrentPosCircleOnLerp * Time::Delta(), kUp));
    }
}

void EnergyCylinderController::Describe(TypeBuilder<EnergyCylinderController>& type) {
    type.Callable("DisableEnergyCylinder", &EnergyCylinderController::DisableEnergyCylinder);
}

void MoverByPoints::Describe(TypeBuilder<MoverByPoints>& type) {
    type.Field("gMoverObject", &MoverByPoints::gMoverObject)
        .Field("listWaypoints", &MoverByPoints::listWaypoints)
        .Field("speed", &MoverByPoints::speed)
        .Field("ClosedDistance", &MoverByPoints::ClosedDistance);
}

void MoverByPoints::Start() {
    startTime = Time::Now();
    // The call to at throws when there are fewer than two waypoints. The first leg is measured
    // from waypoint 0, not from where the mover stands.
    journeyLengthMainPath = Distance(listWaypoints.at(currentMarkerIndex), listWaypoints.at(nextMarkerIndex));
    SavedPosition = listWaypoints.at(0);
}

void MoverByPoints::Update() {
    distCovered = (Time::Now() - startTime) * speed;
    DistanceToWaypoint = Distance(gMoverObject->Position(), listWaypoints.at(nextMarkerIndex));
    // With the default distance of 20, a straight leg of 100 ends after about 80. The frame that
    // turns only prepares the next leg and moves nothing.
    if (DistanceToWaypoint <= ClosedDistance) {
        if (nextMarkerIndex + 1 < listWaypoints.size()) {
            journeyLengthFixPath = DistanceToWaypoint;
            // The index must advance before the new leg is measured. Length, start position and
            // start time change together, because the fraction below depends on all three.
            fixMarkerIndex = nextMarkerIndex++;
            journeyLengthMainPath = Distance(gMoverObject->Position(), listWaypoints.at(nextMarkerIndex));
            SavedPosition = gMoverObject->Position();
            startTime = Time::Now();
            isCurvePath = true;
        } else {
            isCurvePath = false;  // the end: it rests near the last waypoint
        }
        return;
    }
    fractionOfJourney = distCovered / journeyLengthMainPath;
    if (isCurvePath) EngineLog::Info(Format("fractionOfJourney   :{0}", fractionOfJourney));
    // Past a waypoint the leg runs on from where the mover turned, straight toward the next one.
    const Vec3 next = listWaypoints.at(nextMarkerIndex);
    gMoverObject->SetPosition(SavedPosition + (next - SavedPosition) * Clamp01(fractionOfJourney));
}

void TestCarGlassDamage::Describe(TypeBuilder<TestCarGlassDamage>& type) {
    using Self = TestCarGlassDamage;
    type.Field("isDamageFrontGlass", &Self::isDamageFrontGlass)
        .Field("FrontGlass", &Self::FrontGlass)
        .Field("isDamageBackGlass", &Self::isDamageBackGlass)
        .Field("BackGlass", &Self::BackGlass)
        .Field("isDamageFrontLeftGlass", &Self::isDamageFrontLeftGlass)
        .Field("FrontLeftGlass", &Self::FrontLeftGlass)
        .Field("isDamageRearLeftGlass", &Self::isDamageRearLeftGlass)
        .Field("RearLeftGlass", &Self::RearLeftGlass)
        .Field("isDamageFrontRightGlass", &Self::isDamageFrontRightGlass)
        .Field("FrontRightGlass", &Self::FrontRightGlass)
        .Field("isDamageRearRightGlass", &Self::isDamageRearRightGlass)
        .Field("RearRightGlass", &Self::RearRightGlass)
        .Field("Part", &Self::Part)
        .Callable("Damage", &Self::Damage);
}

std::array<TestCarGlassDamage::Window, 6> TestCarGlassDamage::Windows() {
    // Rows must keep the order of EWindow, since Damage uses the enum value as an index: RearLeft
    // is 3 and picks the fourth row.
    return {{{isDamageFrontGlass, FrontGlass},
             {isDamageBackGlass, BackGlass},
             {isDamageFrontLeftGlass, FrontLeftGlass},
             {isDamageRearLeftGlass, RearLeftGlass},
             {isDamageFrontRightGlass, FrontRightGlass},
             {isDamageRearRightGlass, RearRightGlass}}};
}

void TestCarGlassDamage::Damage(EWindow window) {
    Windows().at(static_cast<size_t>(window)).IsDamaged = true;
}

void TestCarGlassDamage::Update() {
    for (const Window& window : Windows()) {
        // The flag is cleared before Break runs, so repeated requests between two frames break the
        // window once.
        if (std::exchange(window.IsDamaged, false)) window.Glass->Require<BreakableProp>().Break();
    }
}

void FPSParticleSystemScaler::Describe(TypeBuilder<FPSParticleSystemScaler>& type) {
    type.Field("particlesScale", &FPSParticleSystemScaler::particlesScale);
}

}  // namespace tools
