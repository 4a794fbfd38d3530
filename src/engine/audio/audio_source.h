#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/lifetime/signal.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource;

/// One playing of a clip. Its source and the back end both hold it, so that it rings out whatever the frame rate.
struct Voice {
    /// Fires for each new one. The back end listens, and so may a test.
    static Signal<const std::shared_ptr<const Voice>&>& Started();

    std::shared_ptr<const AudioClip> Clip;
    Handle<AudioSource> Source;
    float Volume = 1;  // on top of the source's
    bool IsOneShot = false;
    bool IsPaused = false;
    bool IsStopped = false;  // cut short, as opposed to played to its end
    float Seconds = 0;       // into the clip, by the frame clock
};

/// How a source reaches the listener's ears.
struct Hearing {
    float Gain = 1;
    Vec3 Direction;  // in the listener's space; zero for a sound that has no place
};

/// The ears. The one that was enabled last counts; without any, sounds have no place.
class AudioListener final : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>& type);
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

/// Plays a clip, and any number of one-shots on top of it. It keeps time by the unscaled clock, also without a sound
/// card, and is silent while disabled.
class AudioSource final : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    /// Plays `Clip` from its start.
    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);
    // These three reach the one-shots too.
    void Stop();
    void Pause();
    void UnPause();
    /// False while paused.
    bool IsPlaying() const;

    /// Takes over every field below.
    void CopySettingsFrom(const AudioSource& other);
    Hearing Heard() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void LateUpdate() override;

    std::shared_ptr<AudioClip> Clip;
    std::shared_ptr<AudioMixer> Mixer;
    bool PlayOnAwake = false;
    bool Loop = false;
    bool Mute = false;
    float Volume = 1;
    float Pitch = 1;
    float SpatialBlend = 0;  // 0: the same everywhere; 1: heard from its place
    float MinDistance = 1;
    float MaxDistance = 500;

private:
    void StartVoice(Voice voice);

    std::vector<std::shared_ptr<Voice>> _voices;
};

}  // namespace engine
