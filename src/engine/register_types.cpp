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
#include "engine/types/type_builder.h"
#include "engine/video/video_player.h"

namespace engine {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<AudioListener, AudioSource>();
    registry.Add<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController>();
    registry.Add<Rigidbody, CharacterJoint, HingeJoint, NavMeshAgent>();
    registry
        .Add<Animator, TimelinePlayer, Animation, Rig, RigBuilder, AimConstraint, OffsetConstraint, ParentConstraint>();
    registry.Add<VideoPlayer>();
    RegisterRenderTypes(registry);
    RegisterCanvasTypes(registry);
}

}  // namespace engine
