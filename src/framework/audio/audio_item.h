#pragma once

#include "framework/audio/audio_library.h"

namespace framework {

/// A sound of a library, and the source that plays it now. `caller` names who asked in warnings.
/// Scene files write it as "library#clip" and an optional volume: `_item="sounds/ui#click 0.8"`.
class AudioItem {
public:
    static void Describe(TypeBuilder<AudioItem>& type);
    static AudioItem Parse(std::string_view text);

    AudioItem() = default;
    AudioItem(std::shared_ptr<AudioLibrary> library, int clip, float volume = 1)
        : _library(std::move(library)), _clip(clip), _volume(volume) {}

    bool HasValue() const { return _library && _clip != 0; }
    bool IsPlaying() const { return _source && _source->IsPlaying(); }

    /// These refuse while the item plays.
    void PlaySimple(const Component* caller) { PlaySimple(nullptr, caller); }
    void PlaySimple(AudioSource* customSource, const Component* caller);
    /// Fades in.
    void PlayLooped(const Component* caller);
    void PlayOneShot(AudioSource* customSource, const Component* caller) const;
    /// Plays whether or not the item does.
    void PlayOneShot(const Component* caller) const;

    void Pause(const Component* caller) const;
    void UnPause(const Component* caller) const;
    void Stop(const Component* caller);
    /// The fade runs to its end whether or not the task is kept, and the item is free for another sound at once.
    Task<> StopWithFadeOut(const Component* caller);

    int32_t GetHashCode() const;
    /// The source does not count.
    bool operator==(const AudioItem& other) const;

private:
    /// Read field by field, an item with neither library nor clip has the full volume.
    void OnAfterDeserialize();
    bool RequireLibrary() const;
    bool MayStart(const Component* caller) const;

    std::shared_ptr<AudioLibrary> _library;
    int _clip = 0;
    float _volume = 1;
    Handle<AudioSource> _source;
};

/// Plays its items in random order, each once before any repeats.
class AudioPlaylist {
public:
    static void Describe(TypeBuilder<AudioPlaylist>& type);

    AudioPlaylist() = default;
    explicit AudioPlaylist(std::vector<AudioItem> items) : _audioItems(std::move(items)) {}

    /// Fades out what plays.
    void PlayRandom(const Component* caller, bool isLooped = false);
    bool IsPlaying() const { return _currentPlayed.IsPlaying(); }
    void Pause(const Component* caller) const { _currentPlayed.Pause(caller); }
    void UnPause(const Component* caller) const { _currentPlayed.UnPause(caller); }
    void Stop(const Component* caller) { _currentPlayed.Stop(caller); }

private:
    std::vector<AudioItem> Unplayed() const;

    std::vector<AudioItem> _audioItems;
    std::vector<AudioItem> _playedItems;
    AudioItem _currentPlayed;
};

}  // namespace framework
