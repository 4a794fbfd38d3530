#pragma once

#include "framework/audio/audio_library.h"

namespace framework {

/// Gives the libraries their sources, and holds the player's volumes.
class AudioManager final : public Component {
public:
    /// A library and its main source.
    struct LibrarySource {
        static void Describe(TypeBuilder<LibrarySource>& type);

        std::shared_ptr<AudioLibrary> Library;
        Handle<AudioSource> Source;
    };

    static void Describe(TypeBuilder<AudioManager>& type);
    /// The manager that initialised last, if it lives.
    static AudioManager* Ref();

    void Init();
    AudioSource* UIAudioSource() const { return _uiAudioSource; }

    /// From 0.0001, which is silence, to 1. They are kept while muted.
    float MusicVolume() const { return _musicVolume; }
    float SfxVolume() const { return _sfxVolume; }
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);
    bool Mute() const { return _isMuted; }
    void SetMute(bool muted);

    void OnEnable() override;

private:
    void Apply(AudioMixer& mixer, float volume) const;

    bool _initWhenEnabled = true;
    std::shared_ptr<AudioMixer> _music = AudioMixer::Load("Music");
    std::shared_ptr<AudioMixer> _sound = AudioMixer::Load("Effects");
    std::vector<LibrarySource> _libs;
    Handle<AudioSource> _uiAudioSource;
    float _musicVolume = 0.6f;
    float _sfxVolume = 1;
    bool _isMuted = false;
};

}  // namespace framework
