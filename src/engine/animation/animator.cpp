/*
 * A `ControllerPlayback`, made from the controller on first use, holds the states and parameters,
 * and most calls here pass through to it. Without a controller they do nothing or return defaults.
 * `AnimationPhase` runs `Advance` on the enabled animators, which works out the root motion of the
 * step, applies it or leaves it to a listener, and then fires the events.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_phase.h"
#include "engine/animation/controller_playback.h"
#include "engine/types/type_builder.h"

namespace engine {

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::_controller)
        .Field("speed", &Animator::Speed)
        .Field("updateMode", &Animator::UpdateMode)
        .Field("applyRootMotion", &Animator::ApplyRootMotion)
        .Callable("SetTrigger", [](Animator& animator, std::string name) { animator.SetTrigger(name); })
        .Callable("Play", [](Animator& animator, std::string state) { animator.Play(state); });
}

void Animator::SetController(ControllerRef controller) {
    if (controller == _controller) return;
    // Copied before `Rebind` drops the playback that holds them.
    const std::vector<double> values = _playback ? _playback->Parameters : std::vector<double>();
    Rebind();
    const ControllerRef old = std::exchange(_controller, std::move(controller));
    // Values move over by id, not by index: one at index 0 of the old controller may land at index
    // 3 of the new, and one that the new controller lacks is dropped. There are values only if a
    // playback existed, so `old` is not null here.
    for (size_t index = 0; index < values.size(); ++index) SetParameter(old->Parameters[index].Id, values[index]);
}

void Animator::Rebind() {
    // The member is emptied before the rest pose is restored; the next use makes a new playback.
    if (const auto playback = std::exchange(_playback, nullptr)) playback->RestoreRestPose();
}

bool Animator::HasParameter(AnimatorId id) const {
    return _controller && _controller->FindParameter(id);
}

void Animator::Play(AnimatorId state, float normalizedTime) {
    if (Playback()) _playback->Enter(state, normalizedTime, 0);
}

void Animator::CrossFade(AnimatorId state, float seconds) {
    if (Playback()) _playback->Enter(state, 0, seconds);
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    const std::vector<AnimatorStateInfo> states = StatesOf(layer);
    return states.empty() ? AnimatorStateInfo() : states.front();
}

AnimatorStateInfo Animator::NextState(int layer) const {
    // In a transition the layer has more than one state: the first is the current one, the last
    // the one being entered.
    return IsInTransition(layer) ? StatesOf(layer).back() : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) const {
    return StatesOf(layer).size() > 1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (Playback()) _playback->SetLayerWeight(layer, weight);
}

void Animator::ApplyBuiltinRootMotion() {
    Owner().SetPositionAndRotation(RootPosition(), RootRotation());
}

void Animator::Advance(float seconds) {
    if (!Playback()) return;
    const std::shared_ptr<ControllerPlayback> playback = _playback;  // a track may switch this very object off
    const ControllerPlayback::Outcome outcome = playback->Advance(Owner(), seconds * Speed);

    const Object* rootBone = playback->RootBone();
    // The root's travel and turn are given in the space of its parent, so without a root bone or a
    // parent there is no motion.
    const Object* space = rootBone ? rootBone->Parent() : nullptr;
    _deltaPosition = space ? MultiplyVector(space->WorldMatrix(), outcome.RootTravel) : Vec3();
    // `seconds` is without `Speed`, so the velocity is what the world sees: 0.1 units in 0.02
    // seconds is 5 a second. A step of no time gives zero instead of a division by zero.
    _velocity = seconds > 0 ? _deltaPosition / seconds : Vec3();
    // The turn, about the up axis of the root's space, as the world sees it.
    _deltaRotation = space ? space->Rotation() * outcome.RootTurn * Inverse(space->Rotation()) : Quat();
    const float degrees = Angle(Quat(), _deltaRotation);
    // A quaternion and its negative are the same turn; with a negative `w` the axis is flipped to
    // match the shorter way round, which is what the angle measures.
    const Vec3 axis =
        Vec3(_deltaRotation.x, _deltaRotation.y, _deltaRotation.z) * (_deltaRotation.w < 0 ? -1.0f : 1.0f);
    // A turn of 3 degrees in 0.02 seconds gives 150 a second. Without a turn the axis has no
    // direction, hence the test on `degrees`.
    _angularVelocity = seconds > 0 && degrees > 0 ? Normalized(axis) * (degrees / seconds) : Vec3();
    // A listener takes the place of the built-in motion, even with `ApplyRootMotion` off. It is
    // called once the deltas and velocities above belong to this step.
    if (IRootMotionListener* listener = RootMotionListener()) {
        listener->OnAnimatorMove();
    } else if (ApplyRootMotion && rootBone) {
        ApplyBuiltinRootMotion();
    }

    // The events come last, when the object has already been moved. For each, the callables on the
    // object run before the subscribers of `EventFired`.
    for (const AnimationEvent& event : outcome.Events) {
        CallAnimationEvent(Owner(), event);
        EventFired.FireGuarded(event);
    }
}

void Animator::OnEnable() {
    Service<AnimationPhase>().Animators.push_back(this);
}

void Animator::OnDisable() {
    std::erase(Service<AnimationPhase>().Animators, this);
    // Only an object that is itself off starts over; switching off just this component keeps the
    // playback where it stands.
    if (_playback && !Owner().ActiveInHierarchy()) _playback->Restart();
}

IRootMotionListener* Animator::RootMotionListener() {
    const uint32_t version = Owner().ComponentsVersion();
    // The search is repeated only when the object's components have changed; finding none is
    // remembered as well.
    if (_listenerFoundIn != version) {
        _rootMotionListener = Owner().Get<IRootMotionListener>();
        _listenerFoundIn = version;
    }
    return _rootMotionListener;
}

ControllerPlayback* Animator::Playback() const {
    // Made even by a const query, so asking for a state or a parameter is enough to create it.
    if (!_playback && _controller) _playback = std::make_shared<ControllerPlayback>(_controller);
    return _playback.get();
}

std::vector<AnimatorStateInfo> Animator::StatesOf(int layer) const {
    return Playback() ? _playback->StatesOf(layer) : std::vector<AnimatorStateInfo>();
}

double Animator::Parameter(AnimatorId id) const {
    // `HasParameter` also proves that there is a controller, so neither the playback nor the index
    // found can be null. An unknown id reads as 0, and setting one is ignored.
    return HasParameter(id) ? Playback()->Parameters[*_controller->FindParameter(id)] : 0;
}

void Animator::SetParameter(AnimatorId id, double value) {
    if (HasParameter(id)) Playback()->Parameters[*_controller->FindParameter(id)] = value;
}

}  // namespace engine
