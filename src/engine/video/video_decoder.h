#pragma once

#include "engine/video/video_clip.h"

namespace engine {

class Texture;

/// Turns the frames of one clip into pictures, in order from the first.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;

    /// Decodes the clip's next frame, and draws it into `picture` (RGBA, of the clip's size) unless that is null.
    /// Throws for a damaged frame.
    virtual void DecodeNext(Texture* picture) = 0;
};

/// Where videos can be decoded: the back end installs a decoder when it opens a picture, so that a run without one
/// (headless, a server, most tests) plays none.
namespace VideoDecoders {

using Opener = std::function<std::unique_ptr<VideoDecoder>(std::shared_ptr<const VideoClip>)>;

void Install(Opener open);
bool IsInstalled();
/// Throws when none is installed, or when it cannot read the clip.
std::unique_ptr<VideoDecoder> Open(std::shared_ptr<const VideoClip> clip);

}  // namespace VideoDecoders

}  // namespace engine
