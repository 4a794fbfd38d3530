#pragma once

#include "engine/animation/animation.h"
#include "engine/animation/constraints.h"
#include "engine/animation/timeline_player.h"

namespace engine {

/// The animation point of the frame: runs the enabled animators, then the timelines and the named clips, then the
/// constraints.
class AnimationPhase : public Trackable {
public:
    AnimationPhase();

    std::vector<Handle<Animator>> Animators;
    std::vector<Handle<TimelinePlayer>> Timelines;
    std::vector<Handle<Animation>> Animations;
    std::vector<Handle<Constraint>> Constraints;

private:
    void Run();
};

}  // namespace engine
