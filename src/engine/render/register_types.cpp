/*
 * Makes the render components known to a type registry, the scene-wide ones and meshes first and
 * the effects after them. A component type left out of both lists is not registered here.
 */
#include "engine/render/register_types.h"

#include "engine/render/camera.h"
#include "engine/render/effects/decal.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/lod_group.h"
#include "engine/render/model.h"
#include "engine/types/engine_parts.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    AddEngineParts<Camera, SceneEnvironment, Model, MeshRenderer, SkinnedMeshRenderer, LodGroup>(registry);
    AddEngineParts<ParticleSystem, LineRenderer, TrailRenderer, Decal>(registry);
}

}  // namespace engine
