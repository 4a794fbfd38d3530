/*
 * Keeps the voices of a source and announces new ones through one signal shared by all sources.
 * Play and PlayOneShot both go through StartVoice. The voices are shared objects, so whoever keeps
 * one from the signal sees the stop and pause flags that are set here later. LateUpdate moves
 * their clocks on and drops those that have ended, while Heard works out loudness and direction on
 * request.
 */
#include "engine/audio/audio_source.h"

#include "engine/scene/enabled_list.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

struct VoiceEvents {
    Signal<const std::shared_ptr<const Voice>&> Started;
};

}  // namespace

Signal<const std::shared_ptr<const Voice>&>& Voice::Started() {
    return Service<VoiceEvents>().Started;
}

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

AudioListener* AudioListener::Current() {
    const auto& all = EnabledList<AudioListener>::All();
    return all.empty() ? nullptr : all.back();
}

void AudioListener::OnEnable() {
    EnabledList<AudioListener>::Add(this);
}

void AudioListener::OnDisable() {
    EnabledList<AudioListener>::Remove(this);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::Clip)
        .Field("mixer", &AudioSource::Mixer)
        .Field("playOnAwake", &AudioSource::PlayOnAwake)
        .Field("loop", &AudioSource::Loop)
        .Field("mute", &AudioSource::Mute)
        .Field("volume", &AudioSource::Volume)
        .Field("pitch", &AudioSource::Pitch)
        .Field("spatialBlend", &AudioSource::SpatialBlend)
        .Field("minDistance", &AudioSource::MinDistance)
        .Field("maxDistance", &AudioSource::MaxDistance)
        .Callable("Play", &AudioSource::Play)
        .Callable("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // The assignment is meant: it marks the voice as stopped and erases it in one go. One-shots
    // yield false and play on.
    std::erase_if(_voices, [](const auto& voice) { return voice->IsStopped = !voice->IsOneShot; });
    StartVoice({.Clip = Clip});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    StartVoice({.Clip = std::move(clip), .Volume = volume, .IsOneShot = true});
}

void AudioSource::StartVoice(Voice voice) {
    // Not IsActiveAndEnabled: a neighbour may ask from its Awake, before this source has been enabled.
    if (!voice.Clip || !Enabled() || !Owner().ActiveInHierarchy()) return;
    voice.Source = this;
    _voices.push_back(std::make_shared<Voice>(std::move(voice)));
    // Fired after the voice has joined the list, so a listener that asks IsPlaying already gets
    // true.
    Voice::Started()(_voices.back());
}

void AudioSource::Stop() {
    // Clearing the list alone would not tell other holders that the voice was cut short, so the
    // flag is set first.
    for (const auto& voice : _voices) voice->IsStopped = true;
    _voices.clear();
}

void AudioSource::Pause() {
    for (const auto& voice : _voices) voice->IsPaused = true;
}

void AudioSource::UnPause() {
    for (const auto& voice : _voices) voice->IsPaused = false;
}

bool AudioSource::IsPlaying() const {
    // One-shots count too. A voice that has run out counts until the next LateUpdate removes it.
    return std::ranges::any_of(_voices, [](const auto& voice) { return !voice->IsPaused; });
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    Clip = other.Clip;
    Mixer = other.Mixer;
    PlayOnAwake = other.PlayOnAwake;
    Loop = other.Loop;
    Mute = other.Mute;
    Volume = other.Volume;
    Pitch = other.Pitch;
    SpatialBlend = other.SpatialBlend;
    MinDistance = other.MinDistance;
    MaxDistance = other.MaxDistance;
}

Hearing AudioSource::Heard() const {
    Hearing hearing{.Gain = Mute ? 0 : Clamp01(Volume) * (Mixer ? Mixer->Gain() : 1)};
    const AudioListener* listener = AudioListener::Current();
    // Without a listener or a spatial blend, the plain gain goes out with no direction.
    if (!listener || SpatialBlend <= 0) return hearing;

    const Vec3 offset = listener->Owner().InverseTransformDirection(Owner().Position() - listener->Owner().Position());
    // Beyond MaxDistance the sound gets no quieter: with distances of 1 and 500 the falloff ends
    // at 0.002, not at silence.
    const float distance = std::min(Length(offset), MaxDistance);
    const float falloff = distance > MinDistance ? MinDistance / distance : 1;
    // At distance 4 with a MinDistance of 1 the falloff is 0.25; a blend of 0.5 brings the factor
    // to 0.625.
    hearing.Gain *= Lerp(1, falloff, SpatialBlend);
    // A sound at the listener's own feet must not jump from ear to ear.
    hearing.Direction = ClampLength(offset, 1) * Clamp01(SpatialBlend);
    return hearing;
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::LateUpdate() {
    std::erase_if(_voices, [&](const auto& voice) {
        // Counts seconds of the clip, not of the clock: at a pitch of 2, a frame of 0.1 seconds
        // adds 0.2. In a looping voice the count runs on past the length without wrapping.
        if (!voice->IsPaused) voice->Seconds += Time::UnscaledDelta() * Pitch;
        // IsStopped stays false here, which tells other holders that the voice reached its end by
        // itself.
        return (voice->IsOneShot || !Loop) && voice->Seconds >= voice->Clip->Length();
    });
}

}  // namespace engine
