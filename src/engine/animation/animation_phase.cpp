#include "engine/animation/animation_phase.h"

namespace engine {
namespace {

/// Works on a copy of the list, since an event or a track may switch components on and off.
template <class T, class Work>
void RunEach(std::vector<Handle<T>> components, Work work) {
    for (const Handle<T>& component : components) {
        if (component && component->IsActiveAndEnabled()) Guarded("Animation", [&] { std::invoke(work, *component); });
    }
}

}  // namespace

AnimationPhase::AnimationPhase() {
    FrameLoop::At(EPhase::Animation).Connect(this, &AnimationPhase::Run);
}

void AnimationPhase::Run() {
    const auto advance = [](auto& player) {
        player.Advance(player.UpdateMode == EAnimatorUpdateMode::UnscaledTime ? Time::UnscaledDelta() : Time::Delta());
    };
    RunEach<Constraint>({Constraints.rbegin(), Constraints.rend()}, &Constraint::Undo);
    RunEach(Animators, advance);
    RunEach(Timelines, advance);
    RunEach<Animation>(Animations, [](Animation& clips) { clips.Advance(Time::Delta()); });
    RunEach(Constraints, &Constraint::Apply);
}

}  // namespace engine
