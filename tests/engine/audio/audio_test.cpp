/*
 * Checks how long a source plays, the gain and direction at which it is heard, and how wave files
 * are read, with no sound device opened. Playing time passes as the tests step the engine's
 * frames.
 */
#include "engine/audio/audio_source.h"
#include "engine/text/strings.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

class Sound : public EngineTest {
protected:
    Sound() {
        Speaker.Clip = std::make_shared<AudioClip>(AudioClip{.SampleRate = 100, .Samples = std::vector<int16_t>(100)});
    }

    AudioSource& Speaker = Object::Create("Speaker").Add<AudioSource>();
};

// The clip's 100 samples at 100 a second last 1 s, so 0.5 s at pitch 2: 0.4 s are played, the
// pause does not count, and 0.2 s more pass the end.
TEST_F(Sound, AClipLastsItsLengthOverThePitchWhateverTheTimeScale) {
    Time::SetScale(0);
    Speaker.Pitch = 2;
    Speaker.Play();
    StepSeconds(0.4);
    Speaker.Pause();
    StepSeconds(1);
    EXPECT_FALSE(Speaker.IsPlaying());
    Speaker.UnPause();
    EXPECT_TRUE(Speaker.IsPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(Speaker.IsPlaying());
}

TEST_F(Sound, DistanceAndMixerSetTheGainAndTheListenerTheSide) {
    Object::Create("Ears").Add<AudioListener>().Owner().SetRotation(Euler(0, -90, 0));
    Speaker.Owner().SetPosition({0, 0, 40});
    Speaker.SpatialBlend = 1;
    Speaker.MinDistance = 10;
    Speaker.Mixer = AudioMixer::Load("Effects");
    AudioMixer::Load("Effects")->SetFloat("Volume", -6.0206f);
    // Distance gives 10 / 40 = 0.25 and -6.0206 dB halves it, hence 0.125. The listener looks
    // along -x, which puts a sound at +z on its right.
    EXPECT_NEAR(Speaker.Heard().Gain, 0.125f, 1e-4f);
    EXPECT_LT(Distance(Speaker.Heard().Direction, kRight), 1e-4f);

    Speaker.Mixer->SetFloat("Volume", AudioMixer::kSilence);
    EXPECT_EQ(Speaker.Heard().Gain, 0);
}

TEST_F(Sound, AWaveFileIsReadPastUnknownChunksAndRefusedWhenCutShort) {
    // The LIST chunk holds one byte and a second that pads it to an even length; the reader must
    // step over both to find fmt.
    const auto file = AsBytes(
        "RIFF\0\0\0\0WAVE"
        "LIST\1\0\0\0x\0"
        "fmt \x10\0\0\0\1\0\2\0\x44\xAC\0\0\0\0\0\0\4\0\x10\0"
        "data\4\0\0\0\1\0\xFF\xFF"sv);
    const AudioClip clip = AudioClip::Parse(file);
    EXPECT_EQ(clip.Channels, 2);
    EXPECT_EQ(clip.SampleRate, 44100);
    EXPECT_THAT(clip.Samples, testing::ElementsAre(1, -1));
    for (size_t size = 0; size < file.size(); ++size) {
        EXPECT_THROW(AudioClip::Parse(file.first(size)), std::runtime_error) << size;
    }
}

}  // namespace
}  // namespace engine
