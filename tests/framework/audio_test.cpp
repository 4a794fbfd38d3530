/*
 * Plays sounds through items, playlists, the manager and scene files, and records what started.
 * The fixture initialises a library of three one-second clips with the Main source and appends the
 * clip name of each started voice to Played, so tests compare that string. The sources that items
 * play on appear as children of Main, and their number shows whether one was reused.
 */
#include <set>

#include "engine/canvas/controls/button.h"
#include "engine/platform/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "framework/audio/audio_components.h"
#include "framework/audio/audio_item.h"
#include "framework/audio/audio_manager.h"
#include "framework/register_types.h"
#include "support/engine/engine_test.h"

namespace framework {
namespace {

std::shared_ptr<AudioClip> OneSecond(std::string name) {
    // At a rate of 100, the 100 samples last one second, which the stepping times in the tests
    // rely on.
    return std::make_shared<AudioClip>(AudioClip{std::move(name), 1, 100, std::vector<int16_t>(100)});
}

struct Audio : EngineTest, Trackable {
    Audio() {
        Library->Init(&Main);
        Voice::Started().Connect(this, [this](const auto& voice) { Played += voice->Clip->Name; });
    }

    AudioSource& Main = Object::Create("Main").Add<AudioSource>();
    // Clips a and b both ask for key 5. Key 5 finds a, so the tests reach b, and c with its 0,
    // through KeyOf.
    std::shared_ptr<AudioLibrary> Library = std::make_shared<AudioLibrary>(
        "test",
        std::vector<AudioClipInfo>{{"a", 5, OneSecond("a")}, {"b", 5, OneSecond("b")}, {"c", 0, OneSecond("c")}});
    std::string Played;
};

TEST_F(Audio, OnlyAStoppedSourceIsReused) {
    AudioItem first(Library, 5), second(Library, 5);
    first.PlaySimple(&Main);
    // A second call while the sound still plays starts nothing, so Played holds a single a.
    first.PlaySimple(&Main);
    EXPECT_EQ(Played, "a");
    StepSeconds(1.5);
    second.PlayLooped(&Main);
    EXPECT_EQ(Main.Owner().ChildCount(), 2);
    first.Stop(&Main);
    EXPECT_TRUE(second.IsPlaying());

    Await(second.StopWithFadeOut(&Main));
    first.PlaySimple(&Main);
    second.PlaySimple(&Main);
    EXPECT_EQ(Main.Owner().ChildCount(), 2);
    AudioItem(Library, 255).PlayOneShot(&Main);
    EXPECT_EQ(Errors.Take("there is no key 255 in library test"), 1);
}

TEST_F(Audio, AFadedItemLeavesItsSourceToTheNextSound) {
    AudioItem fading(Library, 5), next(Library, Library->KeyOf("b"));
    fading.PlayLooped(&Main);
    Await(fading.StopWithFadeOut(&Main));
    next.PlaySimple(&Main);
    EXPECT_EQ(Main.Owner().ChildCount(), 1);
    // The source has passed to `next` by now, so a late Stop from its former user must not silence
    // it.
    fading.Stop(&Main);
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(Audio, PlaylistPlaysAllBeforeAnyRepeats) {
    AudioPlaylist playlist({{Library, 5}, {Library, Library->KeyOf("b")}, {Library, Library->KeyOf("c")}});
    for (int i = 0; i < 20; ++i) playlist.PlayRandom(&Main, true);
    // Clip names are single letters, so each character of Played is one play. The first three must
    // differ, and no two neighbours may be equal, not even where one round of the list meets the
    // next.
    EXPECT_EQ(std::set(Played.begin(), Played.begin() + 3).size(), 3u);
    EXPECT_EQ(std::ranges::adjacent_find(Played), Played.end()) << Played;
    StepSeconds(1);
    EXPECT_TRUE(playlist.IsPlaying());
    EXPECT_EQ(std::ranges::count_if(Main.Owner().GetAllInChildren<AudioSource>(), &AudioSource::IsPlaying), 1);
}

TEST_F(Audio, UnmutingRestoresVolumesSetMeanwhile) {
    auto& manager = Main.Owner().Add<AudioManager>();
    const auto music = [] { return *AudioMixer::Load("Music")->TryGetFloat("Volume"); };
    manager.SetMute(true);
    manager.SetMusicVolume(0.5f);
    EXPECT_EQ(music(), -80);
    manager.SetMute(false);
    // The mixer works in decibels: 20 * log10(0.5) = -6.02. While muted it stays at -80, and the
    // volume set in the meantime takes effect only now.
    EXPECT_NEAR(music(), -6.02, 0.01);
}

TEST_F(Audio, SceneFilesNameSoundsAndTheirMoments) {
    framework::RegisterTypes(TypeRegistry::Current());
    using namespace std::string_view_literals;
    // The sv suffix keeps the whole literal; read as a plain C string it would end at its first
    // zero byte.
    Assets::Put("t/beep.wav",
                "RIFF\x26\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x64\0\0\0\xC8\0\0\0\2\0\x10\0data\2\0\0\0\0\0"sv);
    Assets::Put("t/ui.xml", R"(<AudioLibrary><_clips><Clip _name="beep" _clip="t/beep.wav"/></_clips></AudioLibrary>)");
    Assets::Put("t/audio.xml", R"(<Object><AudioSource/>
        <AudioManager><_libs><Lib Library="t/ui" Source="."/></_libs></AudioManager></Object>)");
    Assets::Put("t/door.xml", R"(<Object><EventAudioItem _event="9" _item="t/ui#beep 0.5"/></Object>)");
    Instantiate("t/audio");
    Instantiate("t/door").DestroyImmediate();
    EXPECT_EQ(Played, "beepbeep");

    // The control sounds while its sound component lives, and is left quiet once the component has gone.
    Assets::Put("t/switch.xml",
                R"(<Object><Toggle/><EventAudioToggle _itemOn="t/ui#beep" _itemOff="t/ui#beep"/></Object>)");
    Object& control = Instantiate("t/switch");
    control.Get<Toggle>()->SetIsOn(true);
    EXPECT_EQ(Played, "beepbeepbeep");
    control.Get<EventAudioToggle>()->DestroyImmediate();
    control.Get<Toggle>()->SetIsOn(false);
    EXPECT_EQ(Played, "beepbeepbeep");
}

TEST_F(Audio, AnItemReadFieldByFieldWithoutASoundHasTheFullVolume) {
    const std::pair<std::string_view, AudioItem> cases[] = {
        {R"(<AudioItem _volume="0.3"/>)", AudioItem()},
        {R"(<AudioItem _clip="5" _volume="0.3"/>)", AudioItem(nullptr, 5, 0.3f)},
    };
    for (const auto& [file, expected] : cases) {
        Assets::Put("t/item.xml", std::string(file));
        // The starting volume of 0.5 differs from the 0.3 in the files, so a volume that the load
        // leaves untouched would show in the comparison.
        AudioItem read(nullptr, 0, 0.5f);
        LoadRecord("t/item", ValueOf(read));
        EXPECT_TRUE(read == expected) << file;
    }
}

}  // namespace
}  // namespace framework
