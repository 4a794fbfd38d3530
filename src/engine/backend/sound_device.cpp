/*
 * Gives each started voice an OpenAL source and keeps it in step until the voice ends. The
 * `Started` signal leads to `Add`, which attaches the clip's buffer, and `Update` then follows
 * each channel and frees the finished ones. If no context can be made, the signal is never
 * connected, so there are no channels to update.
 */
#include "engine/backend/sound_device.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {
namespace {

constexpr size_t kMaxChannels = 96;
constexpr float kLowestPitch = 0.05f;

}  // namespace

struct SoundDevice::Output : Pinned {
    ~Output() {
        // A context should not be current while it is destroyed, and must go before its device.
        alcMakeContextCurrent(nullptr);
        if (Context) alcDestroyContext(Context);
        if (Card) alcCloseDevice(Card);
    }

    ALCdevice* Card = alcOpenDevice(nullptr);
    ALCcontext* Context = Card ? alcCreateContext(Card, nullptr) : nullptr;
};

SoundDevice::SoundDevice() : _output(std::make_unique<Output>()) {
    if (!_output->Context || !alcMakeContextCurrent(_output->Context)) {
        EngineLog::Info("No sound device was found; the game stays silent");
        return;
    }
    alDistanceModel(AL_NONE);  // each source works out its own gain
    Voice::Started().Connect(this, &SoundDevice::Add);
}

SoundDevice::~SoundDevice() {
    // Sources go first, as OpenAL refuses to delete a buffer still attached to one. `_output` is
    // destroyed after this body, so the context still exists here.
    for (const Channel& channel : _channels) alDeleteSources(1, &channel.Source);
    for (const auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer);
}

void SoundDevice::Add(const std::shared_ptr<const Voice>& voice) {
    // At the limit a new voice is dropped, not queued.
    if (_channels.size() >= kMaxChannels) return;
    ALuint source = 0;
    alGenSources(1, &source);
    if (!alIsSource(source)) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(voice->Clip)));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    _channels.push_back({voice, source});
}

uint32_t SoundDevice::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    // One buffer per clip, shared by its voices. The map's key keeps the clip alive until the
    // device goes.
    const auto [entry, isNew] = _buffers.try_emplace(clip);
    if (isNew) {
        alGenBuffers(1, &entry->second);
        alBufferData(entry->second, clip->Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->Samples.data(),
                     static_cast<ALsizei>(std::span(clip->Samples).size_bytes()), clip->SampleRate);
    }
    return entry->second;
}

void SoundDevice::Update() {
    std::erase_if(_channels, [](const Channel& channel) {
        if (Follow(channel)) return false;
        alDeleteSources(1, &channel.Source);
        return true;
    });
}

bool SoundDevice::Follow(const Channel& channel) {
    const Voice& voice = *channel.Playing;
    // If the query fails, the state stays stopped and the channel ends.
    ALint state = AL_STOPPED;
    alGetSourcei(channel.Source, AL_SOURCE_STATE, &state);
    if (voice.IsStopped || !voice.Source || state == AL_STOPPED) return false;

    const Hearing heard = voice.Source->Heard();
    // OpenAL looks along -z. What a direction lacks of its full length is put straight ahead.
    const Vec3 direction = heard.Direction + kForward * (1 - Length(heard.Direction));
    alSource3f(channel.Source, AL_POSITION, direction.x, direction.y, -direction.z);
    alSourcef(channel.Source, AL_GAIN, heard.Gain * std::max(voice.Volume, 0.0f));
    alSourcef(channel.Source, AL_PITCH, std::max(voice.Source->Pitch, kLowestPitch));
    alSourcei(channel.Source, AL_LOOPING, voice.Source->Loop && !voice.IsOneShot);
    // True just when the source is in the wrong state: paused but playing, or unpaused but not
    // playing. The second case also starts a fresh source.
    if (voice.IsPaused == (state == AL_PLAYING)) {
        voice.IsPaused ? alSourcePause(channel.Source) : alSourcePlay(channel.Source);
    }
    return true;
}

}  // namespace engine
