#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/object.h"
#include "engine/types/meta_type.h"

namespace engine {

/// A value for each channel.
using AnimationPose = std::vector<Vec4>;

/// Ties channels to what they move below one object. A channel whose object is missing moves nothing.
class PoseBinding {
public:
    /// Throws for a field that its object does not have.
    PoseBinding(Object& root, std::span<const AnimationChannel> channels);

    /// What the objects were like when they were bound.
    const AnimationPose& RestPose() const { return _rest; }
    Object* TargetOf(size_t channel) const { return _slots[channel].object; }
    void Write(const AnimationPose& pose) const;

private:
    struct Slot {
        void BindField(std::string_view member);
        Vec4 Read() const;
        void Write(Vec4 value) const;

        EAnimatedProperty property;
        Handle<Object> object;
        Handle<Component> component;
        MetaValue field;
        int floatCount = 0;  // 0 for a boolean or an integer
    };

    std::vector<Slot> _slots;
    AnimationPose _rest;
};

/// Calls the callables that an event names on the components of `object`.
void CallAnimationEvent(Object& object, const AnimationEvent& event);

}  // namespace engine
