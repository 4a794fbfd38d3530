#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "modes/layer.h"

namespace modes {

/// Marks a flag's place on a map.
class FlagPoint final : public Component {
public:
    Vec3 Position() const { return Owner().Position(); }
};

}  // namespace modes
