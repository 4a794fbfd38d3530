#pragma once

#include "framework/layer.h"

namespace framework {

/// One LZ4 block behind the 16-bit little-endian length of its raw data. A range outside its buffer throws.
struct LZ4 {
    static constexpr int kFailed = -1;
    static constexpr int kPrefixSize = 2;
    static constexpr int kMaxRawLength = UINT16_MAX;

    /// Answers the bytes written, or `kFailed`. Throws when the input is too long or the block has no room.
    static int compressBufferCustom(std::span<const uint8_t> inBuffer, int inOffset, int inLength,
                                    std::span<uint8_t> outBuffer, int outOffset, int level);
    /// Answers the raw length, or `kFailed`. The block runs to the end of `inBuffer`.
    static int decompressBufferCustom(std::span<const uint8_t> inBuffer, int inOffset, std::span<uint8_t> outBuffer,
                                      int outOffset);
    /// The most bytes that a block of that much raw data takes, its prefix included.
    static int MaxBlockLength(int rawLength);
    /// The raw length that the block at `inOffset` declares, which its data may yet not bear out.
    static int RawLength(std::span<const uint8_t> inBuffer, int inOffset);
    static void Validate(std::span<const uint8_t> buffer, int64_t offset, int64_t length);
};

}  // namespace framework
