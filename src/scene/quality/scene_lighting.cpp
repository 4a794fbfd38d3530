/*
 * Publishes light directions to the shaders, lays out reflection probes and plays the healing
 * effect of a character. Both light components go through PublishLightDirection, which writes a
 * global shader property, each under its own name. ReflectionProbeSync rebuilds its children when
 * Sync is called, and CharacterFX looks at the pawn's state each frame but acts only when it
 * changes.
 */
#include "scene/quality/scene_lighting.h"

#include "battle/mobs/mob_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "scene/camera/player_controller.h"

namespace scene {
namespace {

// By default the vector points back towards the light: one that shines straight down, (0, -1, 0),
// is published as (0, 1, 0). The fourth component is 0 because this is a direction, not a point.
Vec3 PublishLightDirection(const Object& light, bool alongTheLight, std::string_view property) {
    const Vec3 direction = alongTheLight ? light.Forward() : -light.Forward();
    Graphics::Current().Globals.SetVector(property, Vec4(direction, 0));
    return direction;
}

}  // namespace

void SunOrientation::Describe(TypeBuilder<SunOrientation>& type) {
    type.Field("TransformMainLight", &SunOrientation::TransformMainLight)
        .Field("isNeedUpdate", &SunOrientation::isNeedUpdate)
        .Field("isNeed_PC_Direction", &SunOrientation::isNeed_PC_Direction);
}

void SunOrientation::UpdateOrientation() {
    // Only the position comes from the main light. The direction below is that of this object, so
    // turning the main light alone changes nothing.
    if (TransformMainLight) Owner().SetPosition(TransformMainLight->Position());
    MainLightDirection = PublishLightDirection(Owner(), isNeed_PC_Direction, kProperty);
    Debug::Log("MainLightDirection({0}, {1}, {2})", MainLightDirection.x, MainLightDirection.y, MainLightDirection.z);
}

void SunOrientation::Update() {
    if (isNeedUpdate) UpdateOrientation();
}

void SL_LightDirrectionForShader::Describe(TypeBuilder<SL_LightDirrectionForShader>& type) {
    type.Field("isNeedUpdate", &SL_LightDirrectionForShader::isNeedUpdate)
        .Field("isNeed_PC_Direction", &SL_LightDirrectionForShader::isNeed_PC_Direction);
}

void SL_LightDirrectionForShader::UpdateOrientation() {
    lightDirection = PublishLightDirection(Owner(), isNeed_PC_Direction, kProperty);
}

void SL_LightDirrectionForShader::Update() {
    // With the flag off, the last published vector stays in force.
    if (isNeedUpdate) UpdateOrientation();
}

void ReflectionProbeSync::Describe(TypeBuilder<ReflectionProbeSync>& type) {
    type.Field("_orig", &ReflectionProbeSync::_orig)
        .Field("_offset", &ReflectionProbeSync::_offset)
        .Callable("Sync", &ReflectionProbeSync::Sync)
        .With(ExposeMethodAttribute{});
}

void ReflectionProbeSync::Sync() {
    // Switched off before it is copied, so that a copy becomes active only once it is named and in
    // place. The original stays off afterwards and must be set.
    _orig->SetActive(false);
    // Walks a copy of the list, since destroying a child changes the real one. Clearing the old
    // probes keeps repeated runs from piling them up.
    for (Object* child : std::vector(Owner().Children())) {
        if (child != _orig) child->DestroyImmediate();
    }
    for (const ShootPoint* point : Scenes::FindAll<ShootPoint>(true)) {
        Object& probe = Instantiate(*_orig, &Owner());
        probe.SetName("ReflectionProbe_" + point->Owner().Name());
        probe.SetPosition(point->Position() + _offset);
        probe.SetActive(true);
    }
}

void CharacterFX::Describe(TypeBuilder<CharacterFX>& type) {
    type.Field("HealFXPrefab", &CharacterFX::HealFXPrefab).Field("RepairFXPrefab", &CharacterFX::RepairFXPrefab);
}

void CharacterFX::Awake() {
    _pc = Owner().GetInParent<PlayerController>();
}

void CharacterFX::Update() {
    const auto* mob = _pc ? TryGetComponent<MobData>(_pc->Pawn()) : nullptr;
    // Without a controller or mob data the state is false, which stops an effect that is still
    // playing.
    SetMedikitState(mob && mob->Stats.ActiveDefenceConsumable() == BuffKind::Medkit);
}

void CharacterFX::SetMedikitState(bool state) {
    // Without this check the effect would be started again each frame while the medkit is in use.
    if (state == _isHealfxEnabled) return;
    if (state) {
        for (ParticleSystem* fx : GetFX(HealFXPrefab, _healFX).Owner().GetAllInChildren<ParticleSystem>()) fx->Play();
    } else if (_healFX) {
        for (ParticleSystem* fx : _healFX->Owner().GetAllInChildren<ParticleSystem>()) fx->Stop();
    }
    _isHealfxEnabled = state;
}

ParticleSystem& CharacterFX::GetFX(const ObjectTemplate& prefab, Handle<ParticleSystem>& instance) {
    // The result is kept in the caller's handle, so each prefab needs a handle of its own. The
    // root of the prefab must carry a ParticleSystem.
    if (!instance) instance = prefab.Instantiate(&Owner()).Require<ParticleSystem>();
    return *instance;
}

}  // namespace scene
