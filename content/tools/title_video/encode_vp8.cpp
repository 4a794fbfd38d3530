// Encodes raw I420 frames from standard input into VP8 frames in an IVF file, as the game plays them.
//     encode_vp8 WIDTH HEIGHT FRAMES_PER_SECOND OUTPUT.ivf < frames
// One thread, so that the same frames always give the same file.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

namespace {

constexpr unsigned kKilobitsPerSecond = 3000;  // plenty for a title on a plain ground
// The length of an IVF header, which stands once before the first frame.
constexpr int kFileHeader = 32;
// The frame count sits here in the header. It is known only after the last packet, so it stays
// zero until the end of main.
constexpr int kFrameCountAt = 24;

// Writes the lowest byte first: 640 in two bytes becomes 0x80, 0x02. The range must already lie
// within the vector, as nothing here grows it.
void PutLittle(std::vector<unsigned char>& bytes, size_t at, unsigned long long value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

void AppendLittle(std::vector<unsigned char>& bytes, unsigned long long value, int size) {
    bytes.resize(bytes.size() + size);
    PutLittle(bytes, bytes.size() - size, value, size);
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "encode_vp8: %s\n", why.c_str());
    std::exit(EXIT_FAILURE);
}

/// Appends the packets that the encoder has ready, and says how many frames they held.
int TakePackets(vpx_codec_ctx_t& codec, std::vector<unsigned char>& file) {
    int frames = 0;
    // A null iterator starts at the first packet waiting, and the library moves it on with each
    // call.
    vpx_codec_iter_t iterator = nullptr;
    while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec, &iterator)) {
        // The encoder can hand out other kinds of packet, such as statistics, which have no place
        // in the file.
        if (packet->kind != VPX_CODEC_CX_FRAME_PKT) continue;
        // Each frame has a 12-byte header of its own: the size of its data, then its time in units
        // of the time base.
        AppendLittle(file, packet->data.frame.sz, 4);
        AppendLittle(file, static_cast<unsigned long long>(packet->data.frame.pts), 8);
        const auto* data = static_cast<const unsigned char*>(packet->data.frame.buf);
        // The data belongs to the encoder and lasts only until its next call, hence the copy.
        file.insert(file.end(), data, data + packet->data.frame.sz);
        ++frames;
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) Fail("usage: encode_vp8 WIDTH HEIGHT FRAMES_PER_SECOND OUTPUT.ivf < frames");
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]), rate = std::atoi(argv[3]);
    // I420 halves the colour planes both ways, so odd sizes would not divide. atoi gives 0 for
    // text that is no number, which fails here too.
    if (width <= 0 || height <= 0 || width % 2 || height % 2 || rate <= 0)
        Fail("the size must be even, the rate above 0");

    vpx_codec_enc_cfg_t config;
    if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK) Fail("no VP8 encoder");
    config.g_w = static_cast<unsigned>(width);
    config.g_h = static_cast<unsigned>(height);
    // One tick is one frame: at a rate of 30, time 45 is 1.5 seconds.
    config.g_timebase = {1, rate};
    config.g_threads = 1;
    // No lookahead, so the encoder holds no frames back to study later ones.
    config.g_lag_in_frames = 0;
    config.rc_target_bitrate = kKilobitsPerSecond;
    vpx_codec_ctx_t codec;
    if (vpx_codec_enc_init(&codec, vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK) Fail(vpx_codec_error(&codec));

    std::vector<unsigned char> file(kFileHeader);
    const std::string signature = "DKIF", codecName = "VP80";
    std::copy(signature.begin(), signature.end(), file.begin());
    PutLittle(file, 4, 0, 2);  // version
    PutLittle(file, 6, kFileHeader, 2);
    std::copy(codecName.begin(), codecName.end(), file.begin() + 8);
    PutLittle(file, 12, width, 2);
    PutLittle(file, 14, height, 2);
    // The time base goes in upside down, the rate before the 1.
    PutLittle(file, 16, rate, 4);
    PutLittle(file, 20, 1, 4);

    vpx_image_t image;
    if (!vpx_img_alloc(&image, VPX_IMG_FMT_I420, width, height, 1)) Fail("no memory for a frame");
    const int planeWidths[] = {width, width / 2, width / 2}, planeHeights[] = {height, height / 2, height / 2};
    int frames = 0;
    for (vpx_codec_pts_t time = 0;; ++time) {
        bool complete = true;
        for (int plane = 0; plane < 3 && complete; ++plane) {
            for (int row = 0; row < planeHeights[plane] && complete; ++row) {
                // A row in the image may be padded beyond its width, so each is read to its own
                // start.
                unsigned char* line = image.planes[plane] + static_cast<ptrdiff_t>(row) * image.stride[plane];
                complete = std::fread(line, 1, planeWidths[plane], stdin) == static_cast<size_t>(planeWidths[plane]);
            }
        }
        // A short read in any plane ends the input, and a frame cut off midway is dropped.
        const bool ended = !complete;
        // A null image flushes the encoder, so its packets are still taken before the loop ends.
        if (vpx_codec_encode(&codec, ended ? nullptr : &image, time, 1, 0, VPX_DL_GOOD_QUALITY) != VPX_CODEC_OK) {
            Fail(vpx_codec_error(&codec));
        }
        frames += TakePackets(codec, file);
        if (ended) break;
    }
    vpx_img_free(&image);
    vpx_codec_destroy(&codec);
    if (frames == 0) Fail("no frames came in");
    PutLittle(file, kFrameCountAt, frames, 4);

    FILE* out = std::fopen(argv[4], "wb");
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        Fail(std::string("cannot write ") + argv[4]);
    }
    return EXIT_SUCCESS;
}
