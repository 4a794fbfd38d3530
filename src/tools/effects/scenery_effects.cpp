#include "tools/effects/scenery_effects.h"

#include "engine/render/renderer.h"
#include "engine/types/type_builder.h"
#include "scene/projectiles/shoot_mark.h"

namespace tools {
namespace {

constexpr auto kChargeProperty = "Vector1_73DD0E83";
constexpr float kRingRestHeight = 0.1f;

struct TeleportRing {
    const char* Number;
    float Spin;    // degrees a second, fully charged
    float Height;  // m, fully charged
};
constexpr TeleportRing kRings[] = {{"1", 150, 0.4f}, {"3", 450, 1.6f}, {"4", 250, 0.8f},
                                   {"5", 550, 2},    {"6", 550, 2},    {"7", 350, 1.2f}};

}  // namespace

void TeleportSwitchPosController::Describe(TypeBuilder<TeleportSwitchPosController>& type) {
    using Self = TeleportSwitchPosController;
    type.Field("TeleportTime", &Self::TeleportTime)
        .Field("CharacterForTest", &Self::CharacterForTest)
        .Callable("Switch",
                  [](Self& self) { self.isNeedCharacterEnable = self.isTeleportActive = !self.isTeleportActive; });
}

void TeleportSwitchPosController::Start() {
    _flash = Part("TeleportFlash");
    _flash->SetActive(false);
    _cylinder = Part("TeleportEnergyCylinder").Require<Animator>();
    _cylinder->Owner().SetActive(false);
    Charge("circle_platform_center");
}

Object& TeleportSwitchPosController::Part(const std::string& name) const {
    Object* part = Owner().FindDeep(name);
    if (!part) throw std::logic_error(Owner().Path() + " has no " + name);
    return *part;
}

void TeleportSwitchPosController::Charge(const std::string& name) {
    // The glowing material is a part's second; a part drawn with one material alone glows all over.
    const MaterialList& materials = Part(name).Require<MeshRenderer>().OwnMaterials();
    _materials.push_back(materials.at(std::min<size_t>(1, materials.size() - 1)));
    ChangeProgress(0);
}

void TeleportSwitchPosController::Update() {
    if (std::exchange(isNeedCharacterEnable, false)) CharacterForTest->SetActive(true);
    if (isTeleportActive) {
        _flash->SetActive(false);
        _cylinder->Owner().SetActive(true);
        if (_progress < 1) ChangeProgress(Time::Delta() / TeleportTime);
        MoveParts();
    } else if (_progress > 0) {
        ChangeProgress(-Time::Delta() / TeleportTime);
        MoveParts();
        if (CharacterForTest->ActiveSelf()) _flash->SetActive(true);
        CharacterForTest->SetActive(false);
    }
    _cylinder->SetBool("isActive", isTeleportActive);
    _cylinder->SetBool("isDisable", !isTeleportActive);
}

void TeleportSwitchPosController::ChangeProgress(float change) {
    _progress += change;
    for (const auto& material : _materials) {
        material->SetFloat(kChargeProperty, _progress);
        // Our surface shader knows no charge of its own: the glow shows as emission.
        material->SetColor(shader_property::kEmission, material->BaseColor() * Clamp01(_progress));
    }
}

void TeleportChangeClothes::Start() {
    TeleportSwitchPosController::Start();
    for (const TeleportRing& ring : kRings) {
        _rings.emplace_back(Part(std::string("Part_circle_platform_") + ring.Number));
        Charge(std::string("Teleport_circle_platform_") + ring.Number);
    }
}

void TeleportChangeClothes::MoveParts() {
    for (size_t i = 0; i < _rings.size(); ++i) {
        Object& ring = *_rings[i];
        // Heights above the platform: fixed places in the world would leave the rings behind wherever it stands.
        ring.SetLocalPosition(kUp * Lerp(kRingRestHeight, kRings[i].Height, _progress));
        ring.SetLocalRotation(ring.LocalRotation() * AngleAxis(kRings[i].Spin * _progress * Time::Delta(), kUp));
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
    gMoverObject->SetPosition(listWaypoints.at(0));
    BeginLeg(1, listWaypoints.at(0));
}

void MoverByPoints::Update() {
    const Vec3 target = listWaypoints.at(_next);
    if (Distance(gMoverObject->Position(), target) > ClosedDistance) {
        gMoverObject->SetPosition(MoveTowards(_legStart, target, (Time::Now() - _legStartTime) * speed));
    } else if (_next + 1 < listWaypoints.size()) {
        BeginLeg(_next + 1, gMoverObject->Position());
    }
}

void MoverByPoints::BeginLeg(size_t waypoint, Vec3 from) {
    _next = waypoint;
    _legStart = from;
    _legStartTime = Time::Now();
}

void TestCarGlassDamage::Describe(TypeBuilder<TestCarGlassDamage>& type) {
    type.Field("_windows", &TestCarGlassDamage::_windows)
        .Field("Part", &TestCarGlassDamage::Part)
        .Callable("Damage", &TestCarGlassDamage::Damage);
}

void TestCarGlassDamage::Update() {
    for (size_t i = 0; i < _windows.size(); ++i) {
        if (std::exchange(_damaged[i], false) && _windows[i]) _windows[i]->Require<BreakableProp>().Break();
    }
}

void FPSParticleSystemScaler::Describe(TypeBuilder<FPSParticleSystemScaler>& type) {
    type.Field("particlesScale", &FPSParticleSystemScaler::particlesScale);
}

}  // namespace tools
