/*
 * Keeps clips under small integer keys and plays them on a pool of sources that grows on demand.
 * The constructor settles the keys and builds the index from key to clip position, which holds as
 * long as the clip list keeps its order. A play looks up the clip, reads its sound on first use,
 * then configures a free source after a model. `Init` must come before any pooled play, since the
 * main source supplies the mixer and the owner of new sources.
 */
#include "framework/audio/audio_library.h"

#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/util/random_manager.h"

namespace framework {
namespace {

// A stored clip may use this key, but the random draw excludes its upper bound and stays at 254 or
// below.
constexpr int kLastClipKey = 255;

struct LoadedLibraries {
    std::map<std::string, std::shared_ptr<AudioLibrary>> ByPath;
};

}  // namespace

void AudioClipInfo::Describe(TypeBuilder<AudioClipInfo>& type) {
    type.Field("_name", &AudioClipInfo::Name).Field("_key", &AudioClipInfo::Key).Field("_clip", &AudioClipInfo::Path);
}

void AudioLibrary::Describe(TypeBuilder<AudioLibrary>& type) {
    type.Field("_clips", &AudioLibrary::_clips);
}

std::shared_ptr<AudioLibrary> AudioLibrary::Load(std::string_view path) {
    // The reference stays valid if other paths are added meanwhile, as a map does not move its
    // entries. If loading throws, the entry stays null and the next call tries again.
    auto& shared = Service<LoadedLibraries>().ByPath[std::string(path)];
    if (!shared) {
        // Only carries the clips that were read: the constructor called below gives them their
        // keys and index.
        AudioLibrary stored;
        LoadRecord(path, ValueOf(stored));
        shared = std::make_shared<AudioLibrary>(std::string(path), std::move(stored._clips));
    }
    return shared;
}

AudioLibrary::AudioLibrary(std::string name, std::vector<AudioClipInfo> clips)
    : _name(std::move(name)), _clips(std::move(clips)) {
    AssignKeys();
}

void AudioLibrary::AssignKeys() {
    for (size_t index = 0; index < _clips.size(); ++index) {
        int& key = _clips[index].Key;
        // Clips are served in list order and an earlier one keeps its key. With stored keys 5, 5
        // and 0 the first keeps 5, the second draws because 5 is taken, and the third because 0 is
        // out of range.
        while (key < 1 || key > kLastClipKey || _keyToIndex.contains(key)) {
            // With every key from 1 to 254 taken the draw would never end.
            if (_keyToIndex.size() - _keyToIndex.count(kLastClipKey) == kLastClipKey - 1) {
                // Key 255 is left out of the count because no draw can reach it: with all 255 keys
                // taken the test is 255 - 1 == 254, and with only 1 to 254 taken it is 254 - 0 ==
                // 254.
                throw std::length_error("The audio library " + _name + " has no free key left");
            }
            key = RandomManager::Next(1, kLastClipKey);
        }
        _keyToIndex[key] = index;
    }
}

void AudioLibrary::Init(AudioSource* source) {
    if (!source) throw std::invalid_argument("source");
    _mainSource = source;
}

std::shared_ptr<AudioClip> AudioLibrary::operator[](int key) const {
    if (const auto entry = _keyToIndex.find(key); entry != _keyToIndex.end()) {
        const AudioClipInfo& info = _clips[entry->second];
        // The clip is a mutable cache, which lets a const lookup fill it. An entry with neither
        // clip nor path gives null without an error in the log.
        if (!info.Clip && !info.Path.empty()) info.Clip = AudioClip::Load(info.Path);
        return info.Clip;
    }
    Debug::LogError("[AudioLibrary] - GetClip: there is no key {0} in library {1}", key, _name);
    return nullptr;
}

int AudioLibrary::KeyOf(std::string_view name) const {
    // When several clips share a name, the first one answers.
    const auto clip = std::ranges::find(_clips, name, &AudioClipInfo::Name);
    if (clip == _clips.end()) throw std::invalid_argument(Format("There is no clip {0} in library {1}", name, _name));
    return clip->Key;
}

AudioSource* AudioLibrary::PlaySimple(int clipKey, float volume, AudioSource* source) {
    return Play(clipKey, volume, source, false);
}

AudioSource* AudioLibrary::PlayLooped(int clipKey, float volume, AudioSource* source) {
    return Play(clipKey, volume, source, true);
}

void AudioLibrary::PlayOneShot(int clipKey, float volume, AudioSource* source) {
    if (const auto clip = (*this)[clipKey]) (source ? *source : MainSource()).PlayOneShot(clip, volume);
}

AudioSource& AudioLibrary::MainSource() const {
    if (!_mainSource) throw std::logic_error("No audio manager has initialised the library " + _name);
    return *_mainSource;
}

AudioSource& AudioLibrary::FreeSource() {
    // The loop below dereferences every handle, so those whose source is gone have to leave first.
    std::erase_if(_poolSources, [](const Handle<AudioSource>& source) { return !source; });
    // A source whose sound ended by itself keeps its clip: its item still holds it, and may yet stop it.
    for (AudioSource* source : _poolSources) {
        if (!source->IsPlaying() && !source->Clip) return *source;
    }
    return *_poolSources.emplace_back(Object::Create("Source", &MainSource().Owner()).Add<AudioSource>());
}

AudioSource* AudioLibrary::Play(int clipKey, float volume, AudioSource* source, bool looped) {
    const auto clip = (*this)[clipKey];
    if (!clip) return nullptr;
    // The given source is only a pattern here: the sound plays on `player`, and what the given
    // source plays goes on.
    const AudioSource& model = source ? *source : MainSource();
    AudioSource& player = FreeSource();
    // Copied first, so that the mixer, clip, volume and loop set below win over those of the
    // model. The mixer is that of the main source even when the caller gives a model.
    player.CopySettingsFrom(model);
    player.Owner().SetPosition(model.Owner().Position());
    player.Mixer = MainSource().Mixer;
    // From here on `FreeSource` passes this source over, until its clip is cleared again.
    player.Clip = clip;
    player.Volume = volume;
    player.Loop = looped;
    player.Play();
    return &player;
}

}  // namespace framework
