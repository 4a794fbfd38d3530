/*
 * Keeps the run's one decoder opener in a Service, so Install, IsInstalled and Open all see the
 * same slot. A later Install replaces the earlier opener, and an empty one makes Open throw again.
 */
#include "engine/video/video_decoder.h"

#include "engine/frame/runtime.h"

namespace engine {
namespace {

struct InstalledDecoder {
    VideoDecoders::Opener Open;
};

}  // namespace

void VideoDecoders::Install(Opener open) {
    Service<InstalledDecoder>().Open = std::move(open);
}

bool VideoDecoders::IsInstalled() {
    return static_cast<bool>(Service<InstalledDecoder>().Open);
}

std::unique_ptr<VideoDecoder> VideoDecoders::Open(std::shared_ptr<const VideoClip> clip) {
    const Opener& open = Service<InstalledDecoder>().Open;
    if (!open) throw std::runtime_error("No video can be decoded in this run");
    return open(std::move(clip));
}

}  // namespace engine
