/*
 * Adds the framework's audio, contact and mesh components to the registry that the caller passes
 * in.
 */
#include "framework/register_types.h"

#include "engine/types/type_builder.h"
#include "framework/audio/audio_components.h"
#include "framework/audio/audio_manager.h"
#include "framework/objects/contact_events.h"
#include "framework/objects/mesh_components.h"

namespace framework {

// A new component of these groups must be named in one of the lists to be registered here.
void RegisterTypes(TypeRegistry& registry) {
    registry.Add<AudioManager, NamedAudioItemSet, EventAudioItem, EventAudioButtonClick, EventAudioSlider,
                 EventAudioToggle>();
    registry.Add<TriggerEvents, TriggerEnterEvent, CollisionEnterEvent>();
    registry.Add<MeshMerger, LightmappedLOD, LODGroupOverride, SceneLayers>();
}

}  // namespace framework
