/*
 * Shows a mark on an enemy and, while it is shown, turns it to the main camera and scales it with
 * distance. MobView's Update calls SetState; the first call that asks for true runs Init, which
 * finds the player's controller and the mob that owns the mark. LateUpdate works from the two
 * handles that Init stores and does nothing until they are set.
 */
#include "scene/mob_parts/killer_shot_mark.h"

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/scene/scene.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"

namespace scene {

void KillerShotMark::Describe(TypeBuilder<KillerShotMark>& type) {
    type.Field("MinDistance", &KillerShotMark::MinDistance)
        .With(UnitsAttribute(UnitKind::m))
        .Field("MinDistanceScale", &KillerShotMark::MinDistanceScale)
        .Field("MaxDistance", &KillerShotMark::MaxDistance)
        .With(UnitsAttribute(UnitKind::m))
        .Field("MaxDistanceScale", &KillerShotMark::MaxDistanceScale);
}

void KillerShotMark::SetState(bool state) {
    if (state == _state || (!_isInited && !Init())) return;
    _state = state;
    Owner().SetActive(state);
}

bool KillerShotMark::Init() {
    auto* controller = Scenes::Find<PlayerController>();
    const MobView* view = Owner().GetInParent<MobView>();  // none on a mark placed outside a character's view
    const auto* mob = view ? TryGetComponent<MobData>(view->Entity()) : nullptr;
    // Either may not exist yet. _isInited stays false then, so the next call that asks for the
    // mark tries again.
    if (!controller || !mob) return false;
    _isInited = true;
    if (mob->TeamId == controller->PlayerData().TeamId) {
        Owner().Destroy();
        return false;
    }
    _myController = controller;
    _mainCamera = controller->MainCamera();
    return true;
}

void KillerShotMark::LateUpdate() {
    if (!_isInited || !_myController || !_mainCamera) return;
    const Vec3 eye = _mainCamera->Owner().Position();
    Owner().LookAt(eye);

    const float remoteness = InverseLerp(MinDistance, MaxDistance, Distance(eye, Owner().Position()));
    // With the default fields, 55 m is halfway between 10 and 100, so the scale is halfway between
    // 0.5 and 25, that is 12.75; a zoom of 3 cuts it to 4.25.
    float scale = Lerp(MinDistanceScale, MaxDistanceScale, remoteness);
    const auto* viewer = TryGetComponent<MobData>(_myController->Pawn());
    // A zoom not yet set (0) would blow the mark up without end.
    if (viewer && viewer->States.IsAim() && viewer->Zoom > 0) scale /= viewer->Zoom;
    Owner().SetLocalScale({scale, scale, 1});
}

}  // namespace scene
