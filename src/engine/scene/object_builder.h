#pragma once

#include "engine/scene/blueprint.h"

namespace engine {

struct BuiltObject {
    Object* Root;  // still inactive
    bool Active;   // what the file asks for
};

/// Makes the objects of a blueprint. On a fault it throws SceneFileError and leaves nothing behind.
std::vector<BuiltObject> BuildObjects(const Blueprint& blueprint, Object* parent);

}  // namespace engine
