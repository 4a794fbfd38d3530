/*
 * Plays single sounds and shuffled playlists on sources lent by an audio library. A simple or
 * looped play asks the library for a source and keeps it in the item; pausing and stopping act on
 * that kept source, while one-shots leave it untouched. Stopping clears the clip of the source,
 * which is the sign by which the library knows it as free. A playlist draws from the items not yet
 * played in the current round and plays its own copy of the drawn one.
 */
#include "framework/audio/audio_item.h"

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "framework/containers/list_extensions.h"

namespace framework {
namespace {

constexpr float kFadeSeconds = 0.3f;

std::string CallerName(const Component* caller) {
    return caller ? caller->Owner().Name() + " (" + caller->TypeName() + ")" : "";
}

void WarnCaller(std::string_view pattern, const Component* caller) {
    EngineLog::Warning(Format(pattern, CallerName(caller)));
}

// Earlier tweens of the source are killed first, or two fades would both keep writing its volume.
// The start volume is set at once, so that nothing is heard at the old level before the first
// step.
Tween Fade(AudioSource& source, float from, float to, EEase ease) {
    Tween::KillOwnedBy(&source);
    source.Volume = from;
    return Tween::To(&source, from, to, kFadeSeconds, [&source](float volume) { source.Volume = volume; })
        .SetEase(ease);
}

/// Silences a source and gives it back to its library.
void Release(AudioSource& source) {
    // A fade still running would go on changing the volume after the source has been lent to
    // another item.
    Tween::KillOwnedBy(&source);
    source.Stop();
    // The library reuses a source only when it neither plays nor has a clip, so this is what frees
    // it.
    source.Clip = nullptr;
}

}  // namespace

void AudioItem::Describe(TypeBuilder<AudioItem>& type) {
    type.Field("_library", &AudioItem::_library)
        .Field("_clip", &AudioItem::_clip)
        .Field("_volume", &AudioItem::_volume)
        .AfterRead<&AudioItem::OnAfterDeserialize>()
        .Parser(&AudioItem::Parse);
}

void AudioItem::OnAfterDeserialize() {
    // Whatever volume was read is overwritten, so an unset item equals a default one in
    // `operator==`, which compares the volume too.
    if (!_library && _clip == 0) _volume = 1;
}

AudioItem AudioItem::Parse(std::string_view text) {
    // Both characters split alike: "sounds/ui#click 0.8" gives three words, "sounds/ui#click" two
    // and the volume 1. A library path or clip name that contains a space or "#" can therefore not
    // be written.
    const auto words = SplitAny(text, "# ", ESplit::SkipEmpty);
    if (words.empty()) return {};
    if (words.size() < 2 || words.size() > 3) throw std::invalid_argument("A sound is written \"library#clip volume\"");
    const auto library = AudioLibrary::Load(words[0]);
    // The name is turned into a key here, so an unknown clip throws while the text is parsed and
    // not when the sound is first played.
    return {library, library->KeyOf(words[1]), words.size() == 3 ? ParseAs<float>(words[2]) : 1};
}

void AudioItem::PlaySimple(AudioSource* customSource, const Component* caller) {
    if (MayStart(caller)) Guarded("AudioItem", [&] { _source = _library->PlaySimple(_clip, _volume, customSource); });
}

void AudioItem::PlayLooped(const Component* caller) {
    if (!MayStart(caller)) return;
    Guarded("AudioItem", [&] {
        _source = _library->PlayLooped(_clip, _volume);
        // The library has already started the sound at full `_volume`; the fade drops it to 0 and
        // raises it again. The source is null when the key has no clip.
        if (_source) Fade(*_source, 0, _volume, EEase::InExpo);
    });
}

// Refused while the item's own sound plays. The one-shot is not stored in `_source`, so one does
// not block the next.
void AudioItem::PlayOneShot(AudioSource* customSource, const Component* caller) const {
    if (MayStart(caller)) Guarded("AudioItem", [&] { _library->PlayOneShot(_clip, _volume, customSource); });
}

void AudioItem::PlayOneShot(const Component*) const {
    if (RequireLibrary()) Guarded("AudioItem", [&] { _library->PlayOneShot(_clip, _volume); });
}

void AudioItem::Pause(const Component* caller) const {
    if (!IsPlaying()) return WarnCaller("[AudioItem] - Pause: audio source is not playing, {0}", caller);
    _source->Pause();
}

void AudioItem::UnPause(const Component* caller) const {
    if (IsPlaying()) return WarnCaller("[AudioItem] - UnPause: audio source already is playing, {0}", caller);
    // An item that was never started, or was stopped, has no source, and the call then does
    // nothing.
    if (_source) _source->UnPause();
}

void AudioItem::Stop(const Component* caller) {
    if (!_source) return WarnCaller("[AudioItem] - Stop: audio source is not playing, {0}", caller);
    Release(*std::exchange(_source, nullptr));
}

Task<> AudioItem::StopWithFadeOut(const Component* caller) {
    // Forgotten now, not when the fade ends: the released source goes back to the pool, and an item that still held
    // it would stop whatever sound the pool lends it to next.
    AudioSource* source = std::exchange(_source, nullptr);
    if (!source) {
        WarnCaller("[AudioItem] - StopWithFadeOut: audio source is not playing, {0}", caller);
        return Tween().Completion();
    }
    // Starts from the volume the source has now, as a fade-in may be only half way: a sound at 0.3
    // on its way to 0.8 falls from 0.3 without a jump. The callback captures the source and not
    // the item, which may be gone by then.
    return Fade(*source, source->Volume, 0, EEase::OutQuad).OnComplete([source] { Release(*source); }).Completion();
}

int32_t AudioItem::GetHashCode() const {
    constexpr uint32_t kMix = 397;
    // The library counts by its address, so the hash holds only within one run and must not be
    // stored. The unsigned type lets the products wrap, where signed overflow would be undefined.
    const auto library = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(_library.get()));
    return static_cast<int32_t>((((library * kMix) ^ _clip) * kMix) ^ std::bit_cast<uint32_t>(_volume));
}

bool AudioItem::operator==(const AudioItem& other) const {
    return _library == other._library && _clip == other._clip && _volume == other._volume;
}

bool AudioItem::RequireLibrary() const {
    if (!_library) EngineLog::Error("[AudioItem] - _library prop dont set.");
    return _library != nullptr;
}

bool AudioItem::MayStart(const Component* caller) const {
    // The library is checked only for an item that is not playing, so a busy one gives the warning
    // alone.
    if (!IsPlaying()) return RequireLibrary();
    WarnCaller("[AudioItem] - Play: it is already playing {0}", caller);
    return false;
}

void AudioPlaylist::Describe(TypeBuilder<AudioPlaylist>& type) {
    type.Field("_audioItems", &AudioPlaylist::_audioItems);
}

void AudioPlaylist::PlayRandom(const Component* caller, bool isLooped) {
    if (_audioItems.empty()) {
        return EngineLog::Error("[AudioPlaylist] - PlayRandom: playlist no one sound is set, " + CallerName(caller));
    }
    // The source leaves `_currentPlayed` during this call, before the item is overwritten below.
    // It keeps its clip until the fade ends, so the library gives the new sound another source.
    if (IsPlaying()) SpawnGlobal(_currentPlayed.StopWithFadeOut(caller));

    // A new round starts with any item but the last one played.
    if (Unplayed().empty()) _playedItems = {_currentPlayed};
    // With A, B and C, and C played last, a new round starts with C marked as played and offers A
    // and B. If B comes last, the next round offers A and C.
    const std::vector<AudioItem> candidates = Unplayed();
    // A playlist of one item has no candidates at the start of a round, and the full list lets
    // that item repeat. Only this copy is ever started, not the entry in the list.
    _currentPlayed = IListExtensions::Random(candidates.empty() ? _audioItems : candidates);
    _playedItems.push_back(_currentPlayed);
    isLooped ? _currentPlayed.PlayLooped(caller) : _currentPlayed.PlaySimple(caller);
}

std::vector<AudioItem> AudioPlaylist::Unplayed() const {
    std::vector<AudioItem> unplayed;
    for (const AudioItem& item : _audioItems) {
        // Equality ignores the source, so a played copy still matches its entry. Counting in
        // `unplayed` too drops duplicates: A, A, B gives A, B, and A gets no double chance.
        if (std::ranges::count(_playedItems, item) + std::ranges::count(unplayed, item) == 0) unplayed.push_back(item);
    }
    return unplayed;
}

}  // namespace framework
