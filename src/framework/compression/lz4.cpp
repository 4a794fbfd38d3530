/*
 * Packs bytes into an LZ4 block behind a two-byte raw length, and unpacks them again. Ranges are
 * checked before memory is touched, and a bad one throws, while a failure of the LZ4 library is
 * answered with `kFailed`. The compressed size is not stored, so a reader must be given a view
 * that ends where the block ends.
 */
#include "framework/compression/lz4.h"

#include <lz4.h>
#include <lz4hc.h>

#include "engine/text/format.h"

namespace framework {
namespace {

constexpr int kFastLevel = 1;
constexpr int kBestLevel = 9;

/// Empty when the library fails.
std::vector<char> CompressBlock(std::span<const uint8_t> raw, int level) {
    const auto* source = reinterpret_cast<const char*>(raw.data());
    const auto length = static_cast<int>(raw.size());
    // The worst-case size, so compression cannot fail for want of room.
    const int room = LZ4_compressBound(length);
    std::vector<char> block(room);
    // Level 1 and below take the fast compressor, and 12 is cut to 9 for the high-compression one.
    // Empty input takes the fast one at any level.
    const bool fast = level <= kFastLevel || raw.empty();
    const int size = fast ? LZ4_compress_default(source, block.data(), length, room)
                          : LZ4_compress_HC(source, block.data(), length, room, std::min(level, kBestLevel));
    // Both compressors answer 0 on failure. Even empty input yields a token byte, so an empty
    // block can only mean failure.
    block.resize(std::max(size, 0));
    return block;
}

}  // namespace

int LZ4::compressBufferCustom(std::span<const uint8_t> inBuffer, int inOffset, int inLength,
                              std::span<uint8_t> outBuffer, int outOffset, int level) {
    Validate(inBuffer, inOffset, inLength);
    // Checks that at least the prefix fits: 10 bytes at offset 9 leave a length of -1, which
    // throws before any compression.
    Validate(outBuffer, outOffset, std::ssize(outBuffer) - outOffset - kPrefixSize);
    // Refused where the frame would carry only the low 16 bits of the length, and the data would read back cut.
    if (inLength > kMaxRawLength) throw std::length_error("An LZ4 block holds at most 65535 bytes");

    const std::vector<char> block = CompressBlock(inBuffer.subspan(inOffset, inLength), level);
    if (block.empty()) return kFailed;
    const int size = static_cast<int>(block.size()) + kPrefixSize;
    // Only now is the real size known. A buffer smaller than `MaxBlockLength` is accepted if this
    // block fits, and nothing has been written to it if not.
    Validate(outBuffer, outOffset, size);
    // The low byte goes first: 1000 is 0x03E8 and is stored as E8 03.
    outBuffer[outOffset] = static_cast<uint8_t>(inLength);
    outBuffer[outOffset + 1] = static_cast<uint8_t>(inLength >> 8);
    std::ranges::copy(block, outBuffer.begin() + outOffset + kPrefixSize);
    return size;
}

int LZ4::decompressBufferCustom(std::span<const uint8_t> inBuffer, int inOffset, std::span<uint8_t> outBuffer,
                                int outOffset) {
    const int length = RawLength(inBuffer, inOffset);
    // The output needs room for the whole declared length before decoding starts.
    Validate(outBuffer, outOffset, length);

    const auto block = inBuffer.subspan(inOffset + kPrefixSize);
    const int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()),
                                            reinterpret_cast<char*>(outBuffer.data() + outOffset),
                                            static_cast<int>(block.size()), length);
    // Malformed data gives a negative result, and a block shorter than declared counts as failed
    // too. The output may then be partly overwritten.
    return decoded == length ? length : kFailed;
}

int LZ4::MaxBlockLength(int rawLength) {
    return kPrefixSize + LZ4_compressBound(rawLength);
}

int LZ4::RawLength(std::span<const uint8_t> inBuffer, int inOffset) {
    // An offset past the end makes the length negative, which is refused like a negative offset.
    Validate(inBuffer, inOffset, std::ssize(inBuffer) - inOffset);
    if (std::ssize(inBuffer) - inOffset < kPrefixSize) {
        throw std::out_of_range("Index was outside the bounds of the array.");
    }
    // The sum binds tighter than the shift, and the shift tighter than the OR: E8 03 gives 232 | 3
    // << 8 = 1000.
    return inBuffer[inOffset] | inBuffer[inOffset + 1] << 8;
}

void LZ4::Validate(std::span<const uint8_t> buffer, int64_t offset, int64_t length) {
    // A view without memory is missing only when it claims a length: an empty vector has none and is a buffer.
    if (!buffer.data() && !buffer.empty()) throw std::invalid_argument("Malformed LZ4 buffer, cannot be null");
    // The 64-bit parameters keep the sum of two large `int` values from overflowing.
    if (offset < 0 || length < 0 || offset + length > std::ssize(buffer)) {
        throw std::invalid_argument(
            Format("invalid offset/length combination: {0}/{1}, malformed LZ4 buffer", offset, length));
    }
}

}  // namespace framework
