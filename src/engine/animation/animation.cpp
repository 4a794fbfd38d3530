/*
 * Clips are loaded from their addresses on first need, and the playing one is moved on by
 * `Advance` and written to the object through its binding. `_playing` points into `_clips`, whose
 * entries are held by pointer and so stay put. Enabling and disabling enter and remove the
 * component in the list of `AnimationPhase`, which drives `Advance` with the scaled frame time.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_phase.h"
#include "engine/animation/pose_binding.h"
#include "engine/platform/files.h"
#include "engine/types/type_builder.h"

namespace engine {

struct Animation::Clip {
    std::string Name;
    std::shared_ptr<const AnimationClip> Data;
    std::unique_ptr<PoseBinding> Binding;  // bound when first shown, as the objects it moves may come later
    float Position = 0;                    // seconds
    float Speed = 1;
};

void Animation::Describe(TypeBuilder<Animation>& type) {
    type.Field("clips", &Animation::_clipAddresses)
        .Callable("Play", [](Animation& clips) { clips.Play(); })
        .Callable("Stop", &Animation::Stop);
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::Awake() {
    LoadClips();
}

void Animation::LoadClips() const {
    // Also asked before its object first comes on, by a window that sets itself up as it opens.
    if (_clipsLoaded) return;
    _clipsLoaded = true;
    for (const std::string& address : _clipAddresses) {
        // A model's address keeps its '#', which picks the clip in it; a clip file's is only its name.
        const size_t mark = address.find('#');
        // For "models/x.glb#Run" the mark is at 12: the file is "models/x.glb", the name "Run",
        // and the whole address is loaded. Without a mark, `substr` returns the address as it is.
        const std::string file = address.substr(0, mark);
        auto clip = std::make_unique<Clip>();
        clip->Name = mark == std::string::npos ? Files::StemOf(address) : address.substr(mark + 1);
        clip->Data = AnimationClip::Load(file.ends_with(".xml") ? file : address);
        _clips.push_back(std::move(clip));
    }
}

Animation::Clip* Animation::Find(std::string_view name) const {
    LoadClips();
    for (const auto& clip : _clips) {
        // Of two clips with the same name, the first in the list is found.
        if (clip->Name == name) return clip.get();
    }
    return nullptr;
}

Animation::Clip& Animation::Required(std::string_view name) const {
    Clip* clip = Find(name);
    if (!clip) throw std::invalid_argument(Owner().Path() + " has no clip " + std::string(name));
    return *clip;
}

void Animation::Play(std::string_view name) {
    _playing = &Required(name);
    Show(*_playing);
}

void Animation::Play() {
    LoadClips();
    if (_clips.empty()) return;
    // A clip that has run out stands at its end, and `Play` by name goes on from there, so it has
    // to be rewound first.
    Rewind(_clips.front()->Name);
    Play(_clips.front()->Name);
}

void Animation::Rewind(std::string_view name) {
    Clip& clip = Required(name);
    clip.Position = 0;
    Show(clip);
}

void Animation::Stop() {
    // Position and pose stay as they are, so playing the clip by name later resumes it.
    _playing = nullptr;
}

bool Animation::IsPlaying(std::string_view name) const {
    return _playing && _playing->Name == name;
}

float Animation::Speed(std::string_view name) const {
    return Required(name).Speed;
}

float Animation::Length(std::string_view name) const {
    return Required(name).Data->Length;
}

void Animation::SetSpeed(std::string_view name, float speed) {
    Required(name).Speed = speed;
}

void Animation::SetSpeedOfAll(float speed) {
    LoadClips();
    for (const std::unique_ptr<Clip>& clip : _clips) clip->Speed = speed;
}

void Animation::Show(Clip& clip) const {
    if (!clip.Binding) {
        std::vector<AnimationChannel> channels;
        // Channels here and values below are both gathered in the order of the tracks, so that
        // each value meets its own channel.
        for (const AnimationTrack& track : clip.Data->Tracks) channels.push_back(track.Channel);
        clip.Binding = std::make_unique<PoseBinding>(Owner(), channels);
    }
    AnimationPose pose;
    for (const AnimationTrack& track : clip.Data->Tracks) pose.push_back(track.Sample(clip.Position));
    clip.Binding->Write(pose);
}

void Animation::Advance(float seconds) {
    if (!_playing) return;
    Clip& clip = *_playing;
    const float length = clip.Data->Length;
    const float from = clip.Position;
    const float to = from + seconds * clip.Speed;
    const bool ends = to >= length;
    // With length 2, a step from 1.9 to 2.1 leaves a looping clip at 0.1 and any other at 2.
    clip.Position = clip.Data->Loops && length > 0 ? Repeat(to, length) : Clamp(to, 0, length);
    Show(clip);
    // Cleared before the events run, so that an event which starts a clip is not undone here.
    if (ends && !clip.Data->Loops) _playing = nullptr;
    // An event may play another clip or change the speeds; the clip data stays, being shared.
    const std::shared_ptr<const AnimationClip> data = clip.Data;
    const Handle<Animation> self = this;
    for (const AnimationEvent& event : data->Events) {
        // An event may destroy this component, so the handle is checked before `Owner()` is used
        // again.
        if (!self) return;
        const bool inNextLoop = ends && data->Loops && event.Time < clip.Position;
        // The span includes `from` but not `to`: an event exactly at `to` waits for the next step,
        // which starts there. When the clip ends, the upper bound falls away, so an event at its
        // very end still fires. In a loop from 1.9 to 2.1 of 2 seconds, 1.95 passes by this test
        // and 0.05 by `inNextLoop`.
        if (inNextLoop || (event.Time >= from && (ends || event.Time < to))) CallAnimationEvent(Owner(), event);
    }
}

void Animation::OnEnable() {
    Service<AnimationPhase>().Animations.push_back(this);
}

void Animation::OnDisable() {
    std::erase(Service<AnimationPhase>().Animations, this);
    // Enabling the component again does not resume the clip; it has to be played anew.
    _playing = nullptr;
}

}  // namespace engine
