/*
 * Reads an IVF file held in memory and indexes its frames without copying them. Load fetches the
 * bytes and the constructor checks the header, then walks the frames once, storing a span into
 * _file for each. _file must therefore stay unchanged for as long as the clip lives.
 */
#include "engine/video/video_clip.h"

#include <fmt/format.h>

#include "engine/platform/assets.h"

namespace engine {
namespace {

// The container: a header of 32 bytes, then each frame behind 12 bytes of its size and time stamp, little-endian.
constexpr std::string_view kSignature = "DKIF";
constexpr size_t kFileHeader = 32;
constexpr size_t kFrameHeader = 12;
constexpr size_t kCodecAt = 8, kWidthAt = 12, kHeightAt = 14, kRateAt = 16, kScaleAt = 20;

// Starts at the last byte, the most significant one: the bytes 0x40 0x01 give 1 * 256 + 64 = 320.
// The caller checks the bounds, and size may be at most 4.
uint32_t ReadLittle(std::span<const uint8_t> bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

}  // namespace

VideoClip::VideoClip(Bytes file) : _file(std::move(file)) {
    const std::span<const uint8_t> bytes(_file);
    if (bytes.size() < kFileHeader || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        throw std::runtime_error("not an IVF file");
    }
    _codec.assign(bytes.begin() + kCodecAt, bytes.begin() + kCodecAt + 4);
    _width = static_cast<int>(ReadLittle(bytes, kWidthAt, 2));
    _height = static_cast<int>(ReadLittle(bytes, kHeightAt, 2));
    const uint32_t rate = ReadLittle(bytes, kRateAt, 4), scale = ReadLittle(bytes, kScaleAt, 4);
    if (_width == 0 || _height == 0 || rate == 0 || scale == 0)
        throw std::runtime_error("the video has no size or rate");
    // A rate of 30000 and a scale of 1001 give about 29.97 frames a second. Both were checked
    // above, so Length never divides by zero.
    _frameRate = static_cast<double>(rate) / scale;

    for (size_t at = kFileHeader; at < bytes.size();) {
        // Comparing with the bytes that remain avoids a sum that could overflow. A frame of 100
        // bytes at offset 32 has its data at 44, and the next header is at 144.
        if (bytes.size() - at < kFrameHeader) throw std::runtime_error("a frame's header is cut short");
        const size_t size = ReadLittle(bytes, at, 4);
        at += kFrameHeader;
        if (bytes.size() - at < size) throw std::runtime_error("a frame is cut short");
        _frames.push_back(bytes.subspan(at, size));
        at += size;
    }
    if (_frames.empty()) throw std::runtime_error("the video has no frames");
}

std::shared_ptr<VideoClip> VideoClip::Load(std::string_view path) {
    // Outside the try, so an error from reading passes unchanged, while one from parsing gets the
    // path put in front.
    Bytes file = Assets::Read(path);
    try {
        auto clip = std::make_shared<VideoClip>(std::move(file));
        clip->Name = path;
        return clip;
    } catch (const std::exception& error) {
        throw FileError(fmt::format("{}: {}", path, error.what()));
    }
}

std::span<const uint8_t> VideoClip::Frame(size_t index) const {
    return _frames.at(index);
}

}  // namespace engine
