/*
 * Binds the fields of surface materials and NPC markers to the type system, with lower limits for
 * the NPC's id and health.
 */
#include "battle/map/npc_spawner.h"
#include "battle/map/surface.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace battle {

void SurfaceMaterialType::Describe(TypeBuilder<SurfaceMaterialType>& type) {
    type.Field("TypeOfMaterial", &SurfaceMaterialType::TypeOfMaterial).Field("Density", &SurfaceMaterialType::Density);
}

// The minimum id keeps an NPC's mob index out of the player slots below PlayersCapacity.
void NpcSpawner::Describe(TypeBuilder<NpcSpawner>& type) {
    type.Field("_sceneId", &NpcSpawner::_sceneId)
        .With(MinAttribute(PlayerId::PlayersCapacity))
        .Field("_overrideHealth", &NpcSpawner::_overrideHealth)
        .With(MinAttribute(0))
        .Field("_missionStatus", &NpcSpawner::_missionStatus);
}

}  // namespace battle
