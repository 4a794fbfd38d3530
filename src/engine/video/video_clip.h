#pragma once

#include "engine/basics.h"

namespace engine {

/// A video as it is stored: compressed frames at a steady rate, in an IVF file. A decoder of the back end turns the
/// frames into pictures (video_decoder.h).
class VideoClip : Pinned {
public:
    /// Reads the file's header and finds its frames. Throws for anything that is not an IVF file.
    explicit VideoClip(Bytes file);
    /// Reads the video asset at `path`. Each call reads it afresh: a video is played once and then let go, and the
    /// memory goes with the last holder. Throws if there is none.
    static std::shared_ptr<VideoClip> Load(std::string_view path);

    /// The four letters of the frames' compression, such as "VP80".
    std::string_view Codec() const { return _codec; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    double FrameRate() const { return _frameRate; }
    size_t FrameCount() const { return _frames.size(); }
    /// In seconds: until the last frame has been shown for its time.
    double Length() const { return static_cast<double>(_frames.size()) / _frameRate; }
    /// The compressed frame. Throws past the last.
    std::span<const uint8_t> Frame(size_t index) const;

    std::string Name;

private:
    Bytes _file;
    std::string _codec;
    int _width = 0;
    int _height = 0;
    double _frameRate = 0;
    std::vector<std::span<const uint8_t>> _frames;  // into _file
};

}  // namespace engine
