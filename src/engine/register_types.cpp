/*
 * Registers the engine's component types in groups, then passes the same registry on to the render
 * and canvas code, which add their own. A new component of the kinds named here joins one of the
 * lists as a template argument; its header has to be included so that the type is complete where
 * the template is used.
 */
#include "engine/register_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/constraints.h"
#include "engine/animation/timeline_player.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/register_types.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/render/register_types.h"
#include "engine/types/engine_parts.h"
#include "engine/video/video_player.h"

namespace engine {

void RegisterTypes(TypeRegistry& registry) {
    AddEngineParts<AudioListener, AudioSource>(registry);
    AddEngineParts<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController>(registry);
    AddEngineParts<Rigidbody, CharacterJoint, HingeJoint, NavMeshAgent>(registry);
    AddEngineParts<Animator, TimelinePlayer, Animation, Rig, RigBuilder, AimConstraint, OffsetConstraint,
                   ParentConstraint>(registry);
    AddEngineParts<VideoPlayer>(registry);
    RegisterRenderTypes(registry);
    RegisterCanvasTypes(registry);
}

}  // namespace engine
