/*
 * Plays a clip by sampling its tracks at one time and writing the values through a PoseBinding.
 * Play and Advance both move by way of Seek, which clamps the position to the clip. Advance then
 * fires the events that the step passed, and stops a clip that does not loop at its end. While
 * enabled, the player is listed in the AnimationPhase service.
 */
#include "engine/animation/timeline_player.h"

#include "engine/animation/animation_phase.h"
#include "engine/animation/pose_binding.h"
#include "engine/types/type_builder.h"

namespace engine {

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& type) {
    type.Field("clip", &TimelinePlayer::_clip)
        .Field("playOnAwake", &TimelinePlayer::PlayOnAwake)
        .Field("updateMode", &TimelinePlayer::UpdateMode)
        .Callable("Play", &TimelinePlayer::Play)
        .Callable("Stop", &TimelinePlayer::Stop);
}

TimelinePlayer::TimelinePlayer() = default;
// Defined here because the unique_ptr needs the full PoseBinding to delete it.
TimelinePlayer::~TimelinePlayer() = default;

void TimelinePlayer::Play() {
    _isPlaying = _clip != nullptr;
    Seek(0);
}

void TimelinePlayer::Stop() {
    // The exchange lets Stopped fire once per playing; stopping an idle player is silent.
    if (std::exchange(_isPlaying, false)) Stopped.FireGuarded();
}

void TimelinePlayer::Seek(float seconds) {
    if (!_clip) return;
    // Bound on the first Seek and then kept. The channels follow the order of the tracks, as the
    // pose below does.
    if (!_binding) {
        std::vector<AnimationChannel> channels;
        for (const AnimationTrack& track : _clip->Tracks) channels.push_back(track.Channel);
        _binding = std::make_unique<PoseBinding>(Owner(), channels);
    }
    _position = Clamp(seconds, 0, Duration());
    AnimationPose pose;
    for (const AnimationTrack& track : _clip->Tracks) pose.push_back(track.Sample(_position));
    _binding->Write(pose);
}

void TimelinePlayer::Advance(float seconds) {
    if (!_isPlaying) return;
    const float from = _position;
    const float to = from + seconds;
    const bool ends = to >= Duration();
    Seek(_clip->Loops && Duration() > 0 ? Repeat(to, Duration()) : to);
    for (const AnimationEvent& event : _clip->Events) {
        // In a looping clip of 2 seconds, a step of 0.2 from 1.9 wraps to 0.1: events from 1.9
        // onwards fire, and so do those before 0.1.
        const bool inNextLoop = ends && _clip->Loops && event.Time < _position;
        if (inNextLoop || (event.Time >= from && (ends || event.Time < to))) CallAnimationEvent(Owner(), event);
    }
    if (ends && !_clip->Loops) Stop();
}

void TimelinePlayer::OnEnable() {
    Service<AnimationPhase>().Timelines.push_back(this);
    if (PlayOnAwake) Play();
}

void TimelinePlayer::OnDisable() {
    std::erase(Service<AnimationPhase>().Timelines, this);
    // Cleared directly, so disabling does not fire Stopped.
    _isPlaying = false;
}

}  // namespace engine
