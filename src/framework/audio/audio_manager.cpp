/*
 * Gives each library its main source and turns the player's linear volumes into decibels for the
 * music and effects mixers. `Init`, which enabling runs unless switched off, also makes this
 * manager the one that `Ref` answers. The setters store a volume and push it to its mixer at once,
 * while muting changes only what is pushed.
 */
#include "framework/audio/audio_manager.h"

#include "engine/types/type_builder.h"

namespace framework {
namespace {

constexpr float kQuietestVolume = 0.0001f;  // -80 dB

}  // namespace

void AudioManager::LibrarySource::Describe(TypeBuilder<LibrarySource>& type) {
    type.Field("Library", &LibrarySource::Library).Field("Source", &LibrarySource::Source);
}

void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
    type.Field("_initWhenEnabled", &AudioManager::_initWhenEnabled)
        .Field("_music", &AudioManager::_music)
        .Field("_sound", &AudioManager::_sound)
        .Field("_libs", &AudioManager::_libs)
        .Field("_uiAudioSource", &AudioManager::_uiAudioSource);
}

AudioManager* AudioManager::Ref() {
    return Service<Handle<AudioManager>>();
}

void AudioManager::OnEnable() {
    if (_initWhenEnabled) Init();
}

void AudioManager::Init() {
    Service<Handle<AudioManager>>() = this;
    for (const auto& [library, source] : _libs) {
        if (!library) throw std::invalid_argument("An entry of the audio manager names no library");
        library->Init(source);
    }
}

void AudioManager::SetMusicVolume(float volume) {
    // The logarithm of 0 is minus infinity, so 0 is raised to 0.0001, which gives 20 * -4 = -80
    // dB. There is no upper limit here.
    _musicVolume = std::max(kQuietestVolume, volume);
    Apply(*_music, _musicVolume);
}

void AudioManager::SetSfxVolume(float volume) {
    _sfxVolume = std::max(kQuietestVolume, volume);
    Apply(*_sound, _sfxVolume);
}

void AudioManager::SetMute(bool muted) {
    // Set before the calls below, because `Apply` reads it. On unmuting, the kept volumes bring
    // the old levels back.
    _isMuted = muted;
    Apply(*_music, _musicVolume);
    Apply(*_sound, _sfxVolume);
}

void AudioManager::Apply(AudioMixer& mixer, float volume) const {
    // A volume of 1 gives 0 dB, and 0.5 about -6 dB.
    mixer.SetFloat(AudioMixer::kVolume, _isMuted ? AudioMixer::kSilence : 20 * std::log10(volume));
}

}  // namespace framework
