/*
 * Runs a controller on an object and those below it. Each step takes the transitions that are due,
 * moves the playing states on, blends the layers in order over the rest pose and writes the result
 * through the binding. Slot i of a pose belongs to channel i of the controller. A layer keeps its
 * playing states from oldest to latest and has at least one from the first Restart on; the latest
 * decides on transitions and events. The travel and turn of the root are taken out of the pose and
 * handed back to the caller.
 */
#include "engine/animation/controller_playback.h"

#include "engine/animation/animation_file.h"

namespace engine {
namespace {

/// The nearest bone of the mask, going up from `object`, decides.
bool MaskLetsThrough(const std::vector<std::string>& mask, const Object* object) {
    // With the mask "Spine !LeftArm", a hand below LeftArm is held back although Spine is further
    // up, and a head below Spine passes. A leg below neither is held back, since the mask names a
    // bone to include. A mask that is empty or only excludes lets the rest through.
    for (; object; object = object->Parent()) {
        if (std::ranges::count(mask, object->Name()) > 0) return true;
        if (std::ranges::count(mask, "!" + object->Name()) > 0) return false;
    }
    return std::ranges::all_of(mask, [](const std::string& bone) { return bone.starts_with('!'); });
}

/// `base` changed by as much as `value` differs from `reference`.
Vec4 AddDifference(EAnimatedProperty property, Vec4 base, Vec4 reference, Vec4 value) {
    // A base of 5, a reference of 2 and a value of 3 give 6. Rotations take the difference on the
    // right, in the bone's own space.
    if (property != EAnimatedProperty::Rotation) return base + value - reference;
    return AsValue(AsRotation(base) * Inverse(AsRotation(reference)) * AsRotation(value));
}

/// Where a track has taken its bone by `time`, each loop going on from the end of the last.
Vec4 TravelledTo(const AnimationTrack& track, const AnimatorController::State& state, float time) {
    const float length = state.Clip->Length;
    // For a looping clip of 2 seconds that moves evenly from 0 to 4, time 5 has 2 full loops: 2
    // from the rest of the time plus 2 times 4 is 10. Rounding down also serves times below 0,
    // where the loops count negative.
    const float loops = state.Loops ? std::floor(time / length) : 0;
    return track.Sample(time - loops * length) + (track.Sample(length) - track.Sample(0)) * loops;
}

/// How far about the up axis a track has turned its bone by `time`, in degrees, each loop going on from the end of the
/// last.
float TurnedTo(const AnimationTrack& track, const AnimatorController::State& state, float time) {
    const auto yaw = [&](float at) { return EulerAngles(AsRotation(track.Sample(at))).y; };
    const float length = state.Clip->Length;
    const float loops = state.Loops && length > 0 ? std::floor(time / length) : 0;
    // Measured from the yaw at the start of the clip. A looping clip that turns evenly by 90
    // degrees has turned by 225 after two and a half lengths.
    return DeltaAngle(yaw(0), yaw(time - loops * length)) + DeltaAngle(yaw(0), yaw(length)) * loops;
}

}  // namespace

// The layers point into the controller, which the shared reference keeps alive.
ControllerPlayback::ControllerPlayback(Animator::ControllerRef controller) : _controller(std::move(controller)) {
    for (const auto& design : _controller->Layers) _layers.push_back({.design = &design, .weight = design.Weight});
    Restart();
}

// Entering without a fade drops whatever was playing. The binding and the layer weights stay as
// they are.
void ControllerPlayback::Restart() {
    Parameters.clear();
    for (const auto& parameter : _controller->Parameters) Parameters.push_back(parameter.Default);
    for (Layer& layer : _layers) layer.Enter(layer.design->DefaultState, 0, 0);
}

ControllerPlayback::Outcome ControllerPlayback::Advance(Object& root, float seconds) {
    if (!_binding) Bind(root);
    // Comes before the layers move, so a state entered now already plays this step. Conditions see
    // what parameter curves wrote in the step before.
    TakeTransitions();

    // While the layers blend, the root channel holds this step's travel as x and z, and the bone's height as y; the
    // root's rotation holds this step's turn about the up axis, and the bone itself keeps its rest rotation.
    Outcome outcome;
    const std::optional<size_t> rootChannel = _controller->RootChannel, turnChannel = _controller->RootTurnChannel;
    AnimationPose& pose = _pose;
    pose = _binding->RestPose();
    // Where no layer moves the root, its travel and turn thus come out as none instead of as the
    // rest pose.
    if (rootChannel) pose[*rootChannel] *= Vec4(0, 1, 0, 0);
    if (turnChannel) pose[*turnChannel] = AsValue(Quat());
    for (Layer& layer : _layers) {
        // Blending reads the travel between the previous and the new time, so the layer has to
        // move first.
        MoveOn(layer, seconds, outcome.Events);
        BlendLayer(layer, pose);
    }
    if (rootChannel) {
        outcome.RootTravel = Flat(Vec3(pose[*rootChannel]));
        // Swaps the travel for the rest position in x and z and keeps the blended height: with a
        // travel of 0.3 and a rest of 0.1, x ends at 0.1.
        pose[*rootChannel] += Vec4(Flat(Vec3(_binding->RestPose()[*rootChannel])) - outcome.RootTravel, 0);
    }
    if (turnChannel) {
        outcome.RootTurn = AsRotation(pose[*turnChannel]);
        pose[*turnChannel] = _binding->RestPose()[*turnChannel];
    }

    // Hands animated parameters back, for callers and for the conditions of the next step. Each
    // parameter with a channel is overwritten here, so a value set from outside lasts only until
    // this point. The lookup succeeds because reading the controller adds such parameters.
    for (size_t index = 0; index < pose.size(); ++index) {
        const AnimationChannel& channel = _controller->Channels[index];
        if (channel.Property != EAnimatedProperty::Parameter) continue;
        Parameters[_controller->FindParameter(channel.Member).value()] = pose[index].x;
    }
    _binding->Write(pose);
    return outcome;
}

// Before the first Advance there is no binding, and nothing has been written that would need
// restoring.
void ControllerPlayback::RestoreRestPose() const {
    if (_binding) _binding->Write(_binding->RestPose());
}

Object* ControllerPlayback::RootBone() const {
    return _binding && _controller->RootChannel ? _binding->TargetOf(*_controller->RootChannel) : nullptr;
}

// Only the first layer that has the state enters it; an unknown state changes nothing.
void ControllerPlayback::Enter(AnimatorId state, float normalizedTime, float fadeSeconds) {
    for (Layer& layer : _layers) {
        const std::vector<State>& states = layer.design->States;
        const auto found = std::ranges::find(states, state, &State::Id);
        if (found != states.end()) return layer.Enter(found - states.begin(), normalizedTime, fadeSeconds);
    }
}

std::vector<AnimatorStateInfo> ControllerPlayback::StatesOf(int layer) const {
    std::vector<AnimatorStateInfo> states;
    // The cast turns a negative number into a huge one, so this check covers both ends.
    if (static_cast<size_t>(layer) >= _layers.size()) return states;
    for (const Playing& playing : _layers[layer].playing) {
        const float length = playing.state->Clip->Length;
        // The time is not wrapped: 3 seconds into a clip of 2 gives 1.5.
        states.push_back({playing.state->Id, playing.state->Tag, playing.time / length, length});
    }
    return states;
}

void ControllerPlayback::SetLayerWeight(int layer, float weight) {
    if (static_cast<size_t>(layer) < _layers.size()) _layers[layer].weight = weight;
}

// At 5 seconds in a clip of 2, a looping state is at 1 and any other stays at 2.
float ControllerPlayback::Playing::ClipTime() const {
    return state->Loops ? Repeat(time, state->Clip->Length) : Clamp(time, 0, state->Clip->Length);
}

// Without a fade the new state stands alone. With one it goes on top of those still playing, and
// when four are there already the oldest makes room.
void ControllerPlayback::Layer::Enter(size_t state, float normalizedTime, float fadeSeconds) {
    constexpr size_t kMostBlended = 4;
    if (fadeSeconds <= 0) playing.clear();
    if (playing.size() == kMostBlended) playing.erase(playing.begin());
    const State& entered = design->States[state];
    playing.push_back({.state = &entered, .time = normalizedTime * entered.Clip->Length, .fadeSeconds = fadeSeconds});
}

// Adds one flag for each channel to each layer, so it must run just once; Advance sees to that by
// testing the binding. A channel without a target object has nothing for the mask to judge and
// passes.
void ControllerPlayback::Bind(Object& root) {
    _binding.emplace(root, _controller->Channels);
    for (Layer& layer : _layers) {
        for (size_t channel = 0; channel < _controller->Channels.size(); ++channel) {
            const Object* target = _binding->TargetOf(channel);
            layer.moves.push_back(!target || MaskLetsThrough(layer.design->Mask, target));
        }
    }
}

// Transitions from any state go before the state's own, and within each list the first that is due
// wins.
const AnimatorController::Transition* ControllerPlayback::DueTransition(const Layer& layer) const {
    const Playing& latest = layer.playing.back();
    const auto isDue = [&](const Transition& transition) {
        // The magnitude counts, so a state that plays backwards gets there as well. An exit time
        // of 0.8 in a clip of 2 seconds is reached at 1.6 and, as the time is not wrapped, stays
        // reached in later loops.
        if (transition.ExitTime && std::abs(latest.time) < *transition.ExitTime * latest.state->Clip->Length)
            return false;
        return std::ranges::all_of(transition.Conditions, [this](const auto& condition) { return Holds(condition); });
    };
    for (const Transition& transition : layer.design->FromAnyState) {
        // Without this test, a transition whose conditions go on holding would restart its own
        // target at every step.
        const bool leadsElsewhere = &layer.design->States[transition.Target] != latest.state;
        if ((leadsElsewhere || transition.ToSelf) && isDue(transition)) return &transition;
    }
    const auto own = std::ranges::find_if(latest.state->Transitions, isDue);
    return own == latest.state->Transitions.end() ? nullptr : &*own;
}

// Equality is exact: 0.1 set as a float widens to another double than the 0.1 read from a file, so
// Equal suits whole numbers and truth values.
bool ControllerPlayback::Holds(const AnimatorController::Condition& condition) const {
    using enum AnimatorController::EComparison;
    const double value = Parameters[condition.Parameter];
    switch (condition.Comparison) {
        case Equal: return value == condition.Value;
        case NotEqual: return value != condition.Value;
        case Greater: return value > condition.Value;
        case Less: return value < condition.Value;
        case AtLeast: return value >= condition.Value;
        case AtMost: return value <= condition.Value;
    }
    return false;
}

void ControllerPlayback::TakeTransitions() {
    std::vector<size_t> named;  // triggers are used up only afterwards, so that one can start several layers
    for (Layer& layer : _layers) {
        const Transition* transition = DueTransition(layer);
        if (!transition) continue;
        // The transition belongs to the controller and not to the playing states, so it stays
        // valid after Enter has dropped some of them.
        layer.Enter(transition->Target, transition->Offset, transition->Duration);
        for (const auto& condition : transition->Conditions) named.push_back(condition.Parameter);
    }
    // A trigger that no taken transition names stays set for a later step.
    for (const size_t index : named) {
        if (_controller->Parameters[index].Type == AnimatorController::EParameterType::Trigger) Parameters[index] = 0;
    }
}

void ControllerPlayback::MoveOn(Layer& layer, float seconds, std::vector<AnimationEvent>& events) const {
    for (Playing& playing : layer.playing) {
        const State& state = *playing.state;
        const auto factor = static_cast<float>(state.SpeedParameter ? Parameters[*state.SpeedParameter] : 1);
        playing.previousTime = playing.time;
        // A parameter that is infinite or not a number holds the state still instead of spoiling
        // its time for good.
        if (std::isfinite(factor)) playing.time += seconds * state.Speed * factor;
        // Age ignores the speed of the state, so a fade does not stretch with slow playback.
        playing.age += seconds;
    }
    // Looks for the latest state that has faded in fully and drops those it covers: with weights
    // 1, 1 and 0.4, the first goes and two remain.
    for (size_t index = layer.playing.size() - 1; index > 0; --index) {
        if (layer.playing[index].Weight() < 1) continue;
        layer.playing.erase(layer.playing.begin(), layer.playing.begin() + static_cast<ptrdiff_t>(index));
        break;
    }

    const Playing& latest = layer.playing.back();
    const AnimationClip& clip = *latest.state->Clip;
    for (const AnimationEvent& event : clip.Events) {
        // Finds the first occurrence at or after the previous time. For an event at 0.5 in a
        // looping clip of 2 seconds and a step from 4.4 to 4.6, the loops are 2 and it is due at
        // 4.5. The end of the step is left out, so an event exactly there comes once, in the next
        // step. One step raises an event at most once, however many loops it spans.
        const float loops = latest.state->Loops ? std::ceil((latest.previousTime - event.Time) / clip.Length) : 0;
        const float due = event.Time + loops * clip.Length;
        if (layer.weight > 0 && due >= latest.previousTime && due < latest.time) events.push_back(event);
    }
}

// Writes only the channels that the state has tracks for and the mask lets through; the others
// keep what is in the pose already.
void ControllerPlayback::Overlay(const Layer& layer, const Playing& playing, AnimationPose& pose) const {
    const State& state = *playing.state;
    const float time = playing.ClipTime();
    playing.keys.resize(state.Channels.size());
    for (size_t index = 0; index < state.Channels.size(); ++index) {
        const size_t channel = state.Channels[index];
        if (!layer.moves[channel]) continue;
        const AnimationTrack& track = state.Clip->Tracks[index];
        Vec4 value = track.Sample(time, playing.keys[index]);
        const bool isRoot = channel == _controller->RootChannel, isTurn = channel == _controller->RootTurnChannel;
        if (layer.design->IsAdditive) {
            // Additive layers have no part in root motion.
            if (isRoot || isTurn) continue;
            // The reference is the start of the clip, so a state adds nothing as long as it looks
            // as it does there.
            value = AddDifference(track.Channel.Property, pose[channel], track.Sample(0), value);
        } else if (isRoot) {
            // Uses the times that are not wrapped, so the end of a loop makes no jump. If 2
            // seconds carry the root evenly from 0 to 4, a step from 1.9 to 2.1 gives 4.2 less
            // 3.8, which is 0.4.
            const Vec4 travel =
                TravelledTo(track, state, playing.time) - TravelledTo(track, state, playing.previousTime);
            value = {travel.x, value.y, travel.z, 0};
        } else if (isTurn) {
            const float turn = TurnedTo(track, state, playing.time) - TurnedTo(track, state, playing.previousTime);
            value = AsValue(AngleAxis(turn, kUp));
        }
        pose[channel] = value;
    }
}

void ControllerPlayback::BlendLayer(const Layer& layer, AnimationPose& pose) {
    if (layer.weight <= 0) return;
    // A single state at full weight can go straight into the pose and spares the copies.
    if (layer.playing.size() == 1 && layer.weight >= 1) return Overlay(layer, layer.playing.front(), pose);

    _blend = pose;
    // The oldest state counts in full, whatever its own weight, as there is nothing below it in
    // the layer to fade from.
    Overlay(layer, layer.playing.front(), _blend);
    for (const Playing& playing : std::span(layer.playing).subspan(1)) {
        // Each state starts from the pose below the layer and not from the blend, so additive
        // states do not pile up. With weights of 0.5 and 0.25 for the two later states, the three
        // have shares of 0.375, 0.375 and 0.25.
        _own = pose;
        Overlay(layer, playing, _own);
        Mix(_blend, _own, playing.Weight());
    }
    Mix(pose, _blend, Clamp01(layer.weight));
}

void ControllerPlayback::Mix(AnimationPose& pose, const AnimationPose& towards, float share) const {
    for (size_t channel = 0; channel < pose.size(); ++channel) {
        // Equal values are skipped, which saves the work and keeps untouched channels exactly as
        // they were.
        if (pose[channel] == towards[channel]) continue;
        pose[channel] = MixValues(_controller->Channels[channel].Property, pose[channel], towards[channel], share);
    }
}

}  // namespace engine
