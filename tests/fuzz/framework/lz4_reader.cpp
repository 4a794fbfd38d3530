#include "framework/compression/lz4.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Bytes raw(2000);
    try {
        framework::LZ4::decompressBufferCustom({data, size}, 0, raw, 0);
    } catch (const std::logic_error&) {  // NOLINT(bugprone-empty-catch): a refused input is a good answer
    }
    return 0;
}
