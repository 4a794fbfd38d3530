#pragma once

#include "engine/audio/audio_source.h"
#include "framework/layer.h"

namespace framework {

/// One clip of a library.
struct AudioClipInfo {
    static void Describe(TypeBuilder<AudioClipInfo>& type);

    std::string Name;
    int Key = 0;
    /// Read from `Path` when it is first played, so that a server, which plays nothing, holds no sound.
    mutable std::shared_ptr<AudioClip> Clip;
    // NOLINTNEXTLINE(readability-redundant-member-init): a brace list may leave it out
    std::string Path{};
};

/// Clips under one-byte keys, and the sources that play them. `AudioManager` gives it its main source.
///
///     <AudioLibrary><_clips><Clip _name="click" _key="1" _clip="sounds/ui/click.wav"/></_clips></AudioLibrary>
class AudioLibrary : Pinned {
public:
    static void Describe(TypeBuilder<AudioLibrary>& type);
    /// The library asset at `path`, without ".xml". All who ask for it share it.
    static std::shared_ptr<AudioLibrary> Load(std::string_view path);

    AudioLibrary() = default;
    /// A key that is not from 1 to 255, or is taken, is replaced by a random free one.
    AudioLibrary(std::string name, std::vector<AudioClipInfo> clips);

    void Init(AudioSource* source);
    /// Logs an error and answers null for an unknown key.
    std::shared_ptr<AudioClip> operator[](int key) const;
    /// Throws for an unknown name.
    int KeyOf(std::string_view name) const;

    /// These play on a pooled source that is set up and placed like `source`, or else like the main one.
    AudioSource* PlaySimple(int clipKey, float volume, AudioSource* source = nullptr);
    AudioSource* PlayLooped(int clipKey, float volume, AudioSource* source = nullptr);
    /// Plays on `source` itself, on top of whatever it plays.
    void PlayOneShot(int clipKey, float volume, AudioSource* source = nullptr);

private:
    void AssignKeys();
    AudioSource& MainSource() const;
    AudioSource& FreeSource();
    AudioSource* Play(int clipKey, float volume, AudioSource* source, bool looped);

    std::string _name;
    std::vector<AudioClipInfo> _clips;
    std::unordered_map<int, size_t> _keyToIndex;
    Handle<AudioSource> _mainSource;
    std::vector<Handle<AudioSource>> _poolSources;
};

}  // namespace framework
