#include "gamedata/storage/security.h"

#include <mutex>
#include <random>

#include "engine/frame/runtime.h"
#include "engine/random.h"
#include "framework/compression/lz4.h"

namespace gamedata {

namespace {

/// Part of the file format, and no secret: with another value no stored profile can be read.
constexpr uint8_t kScrambleMask = 0x5B;
/// The key byte and a zero stand before the compressed data.
constexpr int kContainerHeader = 2;
constexpr int kContainerRoom = 65536;  // the most that a container takes, whatever its data
constexpr int kFastestCompression = 0;

struct ScramblerSwitch {
    bool UseSecure = true;
};

/// The scrambler's own generator, seeded by the platform: a save draws nothing from the game's shared chances.
uint8_t DrawKey() {
    static RandomStream random(std::random_device{}());
    // Files are saved from the lobby host's request threads too; unguarded, two saves would race on the state.
    static std::mutex drawing;
    const std::lock_guard lock(drawing);
    return static_cast<uint8_t>(random.Range(0, UINT8_MAX + 1));
}

/// Its own inverse.
void Scramble(Bytes& container) {
    if (container.empty()) return;
    const uint8_t mask = container[0] ^ kScrambleMask;
    for (uint8_t& byte : std::span(container).subspan(1)) byte ^= mask;
}

}  // namespace

Bytes Security::Secure(std::span<const uint8_t> data) {
    // Refused where the length would travel cut to its low 16 bits, and the profile would read back short.
    if (data.size() > LZ4::kMaxRawLength) throw std::length_error("The data is too long for the container");
    Bytes container(std::min(kContainerRoom, kContainerHeader + LZ4::MaxBlockLength(static_cast<int>(data.size()))));
    if (data.empty()) data = std::span(container).first(0);  // the framing refuses a null buffer
    container[0] = DrawKey();
    const int written = LZ4::compressBufferCustom(data, 0, static_cast<int>(data.size()), container, kContainerHeader,
                                                  kFastestCompression);
    // Throws where a container of the key byte alone would be stored: no reader could read the profile back.
    if (written == LZ4::kFailed) throw std::length_error("The data does not compress into the container");
    container.resize(kContainerHeader + written);
    Scramble(container);
    return container;
}

Bytes Security::Unsecure(Bytes container) {
    Scramble(container);
    // As long as the block says, not the most that a container holds; never empty, as the framing refuses that.
    Bytes data(std::max(1, LZ4::RawLength(container, kContainerHeader)));
    const int length = LZ4::decompressBufferCustom(container, kContainerHeader, data, 0);
    if (length == LZ4::kFailed) throw std::runtime_error("The container is damaged");
    data.resize(length);
    return data;
}

bool Security::UseSecure() {
    return Service<ScramblerSwitch>().UseSecure;
}

void Security::SetUseSecure(bool use) {
    Service<ScramblerSwitch>().UseSecure = use;
}

}  // namespace gamedata
