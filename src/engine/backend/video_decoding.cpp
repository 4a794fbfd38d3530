/*
 * Decodes a clip's VP8 frames in order with libvpx and writes them into a texture as RGBA.
 * `InstallVideoDecoding` registers the factory, and each decoder it makes holds its own codec
 * context and frame counter. A wrong codec, a failed start or a damaged frame ends in an
 * exception.
 */
#include "engine/backend/video_decoding.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::string_view kVp8 = "VP80";

uint8_t ClampToByte(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, UINT8_MAX));
}

/// From the decoder's planes of video-range luma and half-size chroma (BT.601) to full-range RGBA.
void ToRgba(const vpx_image_t& image, Texture& picture) {
    // Only the part shared by frame and texture is written, so sizes that differ don't run past
    // either.
    const int width = std::min<int>(picture.Width(), static_cast<int>(image.d_w));
    const int height = std::min<int>(picture.Height(), static_cast<int>(image.d_h));
    const std::span<uint8_t> pixels = picture.EditPixels();
    for (int y = 0; y < height; ++y) {
        // Rows are `stride` bytes apart, which may be more than the visible width.
        const uint8_t* luma = image.planes[VPX_PLANE_Y] + static_cast<ptrdiff_t>(y) * image.stride[VPX_PLANE_Y];
        const uint8_t* blue = image.planes[VPX_PLANE_U] + static_cast<ptrdiff_t>(y / 2) * image.stride[VPX_PLANE_U];
        const uint8_t* red = image.planes[VPX_PLANE_V] + static_cast<ptrdiff_t>(y / 2) * image.stride[VPX_PLANE_V];
        uint8_t* out = pixels.data() + static_cast<size_t>(y) * picture.Width() * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            // Fixed point with 8 fraction bits, where 128 rounds to nearest. With neutral chroma,
            // luma 16 gives 128 >> 8 = 0 and luma 235 gives 65390 >> 8 = 255. Strong chroma can
            // leave the byte range, hence the clamps.
            const int c = 298 * (luma[x] - 16) + 128, d = blue[x / 2] - 128, e = red[x / 2] - 128;
            out[0] = ClampToByte((c + 409 * e) >> 8);
            out[1] = ClampToByte((c - 100 * d - 208 * e) >> 8);
            out[2] = ClampToByte((c + 516 * d) >> 8);
            out[3] = UINT8_MAX;
        }
    }
}

class Vp8Decoder final : public VideoDecoder {
public:
    explicit Vp8Decoder(std::shared_ptr<const VideoClip> clip) : _clip(std::move(clip)) {
        if (_clip->Codec() != kVp8)
            throw std::runtime_error(_clip->Name + ": frames of " + std::string(_clip->Codec()));
        if (vpx_codec_dec_init(&_codec, vpx_codec_vp8_dx(), nullptr, 0) != VPX_CODEC_OK) {
            throw std::runtime_error("The video decoder did not start: " + std::string(vpx_codec_error(&_codec)));
        }
    }
    ~Vp8Decoder() override { vpx_codec_destroy(&_codec); }
    Vp8Decoder(const Vp8Decoder&) = delete;
    Vp8Decoder& operator=(const Vp8Decoder&) = delete;

    // With a null picture the frame is still decoded, since later VP8 frames may build on it; only
    // the conversion is skipped.
    void DecodeNext(Texture* picture) override {
        const std::span<const uint8_t> frame = _clip->Frame(_next++);
        if (vpx_codec_decode(&_codec, frame.data(), static_cast<unsigned>(frame.size()), nullptr, 0) != VPX_CODEC_OK) {
            // `_next` has already moved on, so the failed frame is one less.
            throw std::runtime_error(_clip->Name + ": frame " + std::to_string(_next - 1) +
                                     " is damaged: " + vpx_codec_error(&_codec));
        }
        vpx_codec_iter_t iterator = nullptr;
        while (const vpx_image_t* image = vpx_codec_get_frame(&_codec, &iterator)) {
            if (picture && image->fmt == VPX_IMG_FMT_I420) ToRgba(*image, *picture);
        }
    }

private:
    std::shared_ptr<const VideoClip> _clip;
    vpx_codec_ctx_t _codec{};
    size_t _next = 0;
};

}  // namespace

void InstallVideoDecoding() {
    VideoDecoders::Install([](auto clip) { return std::make_unique<Vp8Decoder>(std::move(clip)); });
}

}  // namespace engine
