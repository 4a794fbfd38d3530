/*
 * Drives a VideoPlayer with a counting decoder and checks which frames are decoded and shown as
 * time passes. The fixture installs the decoder, stores a ten-frame clip and gives it to the
 * player; the decoder writes its running count into the first pixel, which Shown reads back.
 */
#include "engine/platform/assets.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"
#include "support/engine/engine_test.h"
#include "support/engine/video_files.h"

namespace engine {
namespace {

/// Counts the frames it decodes, and marks each picture that it draws with the number of its frame.
class CountingDecoder final : public VideoDecoder {
public:
    explicit CountingDecoder(int& decoded) : _decoded(decoded) {}

    // Without a picture the frame is counted but not drawn, so Decoded can run ahead of what Shown
    // reports.
    void DecodeNext(Texture* picture) override {
        ++_decoded;
        if (picture) picture->EditPixels()[0] = static_cast<uint8_t>(_decoded);
    }

private:
    int& _decoded;
};

class Video : public EngineTest {
protected:
    Video() {
        VideoDecoders::Install([this](auto) { return std::make_unique<CountingDecoder>(Decoded); });
        Assets::Put("video/ten.ivf", IvfFile(10, 10));
        Player.Clip = VideoClip::Load("video/ten.ivf");
    }

    int Shown() const { return Player.Picture()->Pixels()[0]; }

    int Decoded = 0;
    VideoPlayer& Player = Object::Create("Screen").Add<VideoPlayer>();
};

TEST_F(Video, AClipPlaysItsFramesOnTheUnscaledClockAndEndsOnItsLast) {
    Time::SetScale(0.1f);
    Player.Play();
    EXPECT_TRUE(Player.IsPrepared() && Player.IsPlaying());
    EXPECT_EQ(Shown(), 1);

    FrameSeconds = 0.35;  // a slow frame: the frames it passed are decoded, and only the last is drawn
    Step();
    EXPECT_EQ(Decoded, 4);
    EXPECT_EQ(Shown(), 4);

    FrameSeconds = 0.1;
    // The clip has ten frames a second, so 0.35 + 0.6 = 0.95 falls inside the tenth frame. That
    // frame lasts until 1.0, which the single Step further down passes.
    StepSeconds(0.6);
    EXPECT_EQ(Decoded, 10);
    EXPECT_TRUE(Player.IsPlaying()) << "the last frame has its time too";
    Step();
    EXPECT_TRUE(Player.IsPrepared() && !Player.IsPlaying());
    EXPECT_EQ(Shown(), 10);
}

TEST_F(Video, WhatIsNoClipIsRefusedWithItsName) {
    const std::string good = IvfFile(2, 10);
    // The cuts leave the 32-byte IVF file header alone, then part of the first frame's header,
    // then that header without its data. The last case blanks the second half of the file header,
    // where the rate and frame count stand.
    for (const std::string& bad : {std::string("RIFF"), good.substr(0, 32), good.substr(0, 40), good.substr(0, 44),
                                   good.substr(0, 16) + std::string(16, '\0')}) {
        Assets::Put("video/bad.ivf", bad);
        EXPECT_THROW(VideoClip::Load("video/bad.ivf"), FileError) << bad.size();
    }
}

}  // namespace
}  // namespace engine
