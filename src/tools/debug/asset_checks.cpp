/*
 * Dresses an animator for a chosen weapon when the component starts, and describes the fields and
 * the callable of two tool components to the type system. Both handles of the weapon setter are
 * used unchecked, so they must be set before Start.
 */
#include "tools/debug/asset_checks.h"

#include "engine/types/type_builder.h"
#include "scene/mobs/mob_view.h"

namespace tools {

void DebugWeaponTypeSetter::Describe(TypeBuilder<DebugWeaponTypeSetter>& type) {
    type.Field("_weapon", &DebugWeaponTypeSetter::_weapon).Field("_animator", &DebugWeaponTypeSetter::_animator);
}

void DebugWeaponTypeSetter::Start() {
    // The new controller keeps the parameters set before it.
    _animator->SetInteger("WeaponType", static_cast<int>(_weapon->WeaponType()));
    // Without a MobView beside the animator, only the parameter changes and the controller stays.
    if (const auto* mob = _animator->Owner().Get<MobView>()) {
        _animator->SetController(mob->IsHands() ? _weapon->HandsController() : _weapon->BodyController());
    }
}

void LightmapReindexer::Describe(TypeBuilder<LightmapReindexer>& type) {
    type.Field("HaveRun", &LightmapReindexer::HaveRun)
        .Callable("ReindexLighmappedObjects", &LightmapReindexer::ReindexLighmappedObjects);
}

}  // namespace tools
