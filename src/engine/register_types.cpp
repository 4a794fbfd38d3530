#include "engine/register_types.h"

#include "engine/canvas/register_types.h"
#include "engine/types/type_builder.h"

namespace engine {

void RegisterTypes(TypeRegistry& registry) {
    RegisterCanvasTypes(registry);
}

}  // namespace engine
