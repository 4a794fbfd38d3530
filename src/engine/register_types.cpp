#include "engine/register_types.h"

#include "engine/audio/audio_source.h"
#include "engine/render/register_types.h"
#include "engine/canvas/register_types.h"
#include "engine/types/type_builder.h"

namespace engine {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<AudioListener, AudioSource>();
    RegisterRenderTypes(registry);
    RegisterCanvasTypes(registry);
}

}  // namespace engine
