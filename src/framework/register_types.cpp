#include "framework/register_types.h"

#include "engine/types/type_builder.h"

namespace framework {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry) {}

}  // namespace framework
