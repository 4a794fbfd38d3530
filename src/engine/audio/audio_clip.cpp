/*
 * Turns the bytes of a WAV file into 16-bit samples. Parse checks the file header and then has
 * FindChunk search for the format and the data, each time from the first chunk, so their order
 * does not matter. Load runs Parse behind the asset cache, names the clip after its file and
 * rethrows failures as a FileError that starts with the path.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/platform/asset_cache.h"
#include "engine/platform/assets.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr size_t kWaveHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr uint16_t kPcmEncoding = 1;
constexpr uint32_t kHighestSampleRate = 384000;

// Copied straight from the file, so the order and widths of the fields must stay as they are: 16
// bytes without padding. A longer format chunk is read only that far.
struct WaveFormat {
    uint16_t Encoding, Channels;
    uint32_t SampleRate, BytesPerSecond;
    uint16_t BytesPerFrame, BitsPerSample;
};

template <class T>
T ReadWaveRecord(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof(T)) throw std::runtime_error("a chunk is too short");
    T record;
    // Copied rather than cast, since a chunk may start at an address that is not aligned for T.
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

std::span<const uint8_t> FindChunk(std::span<const uint8_t> chunks, std::string_view name) {
    while (chunks.size() >= kChunkHeaderSize) {
        const size_t size = ReadWaveRecord<uint32_t>(chunks.subspan(4));
        const auto rest = chunks.subspan(kChunkHeaderSize);
        // The size comes from the file, so it is checked before it is used to cut the span.
        if (size > rest.size()) break;
        if (AsText(chunks).starts_with(name)) return rest.first(size);
        // Chunks are padded to an even length: one of 5 bytes takes up 6. The minimum covers a
        // last chunk whose padding byte is absent.
        chunks = rest.subspan(std::min(size + size % 2, rest.size()));
    }
    throw std::runtime_error(fmt::format("the chunk \"{}\" is missing or cut short", name));
}

}  // namespace

AudioClip AudioClip::Parse(std::span<const uint8_t> file) {
    if (file.size() < kWaveHeaderSize || !AsText(file).starts_with("RIFF") || AsText(file).substr(8, 4) != "WAVE") {
        throw std::runtime_error("not a WAV file");
    }
    const auto chunks = file.subspan(kWaveHeaderSize);
    const auto format = ReadWaveRecord<WaveFormat>(FindChunk(chunks, "fmt "));
    if (format.Encoding != kPcmEncoding || format.BitsPerSample != 16 || format.Channels < 1 || format.Channels > 2 ||
        format.SampleRate == 0 || format.SampleRate > kHighestSampleRate) {
        throw std::runtime_error("only mono or stereo 16-bit PCM is supported");
    }
    const auto data = FindChunk(chunks, "data");
    AudioClip clip{.Channels = format.Channels, .SampleRate = static_cast<int>(format.SampleRate)};
    // Rounds down to whole frames. For stereo, 10 bytes make 2 frames, so 4 samples; the copy
    // below takes 8 bytes and drops the rest.
    clip.Samples.resize(data.size() / (sizeof(int16_t) * clip.Channels) * clip.Channels);
    std::copy_n(data.begin(), std::span(clip.Samples).size_bytes(), reinterpret_cast<uint8_t*>(clip.Samples.data()));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    return AssetCache<AudioClip>::Get(path, [path] {
        const Bytes file = Assets::Read(path);
        try {
            auto clip = std::make_shared<AudioClip>(Parse(file));
            clip->Name = Files::StemOf(path);
            return clip;
        } catch (const std::exception& error) {
            throw FileError(fmt::format("{}: {}", path, error.what()));
        }
    });
}

}  // namespace engine
