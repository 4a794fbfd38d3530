#include "engine/register_types.h"

#include "engine/types/type_builder.h"

namespace engine {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry) {}

}  // namespace engine
