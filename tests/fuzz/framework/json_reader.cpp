/*
 * Feeds arbitrary bytes to the JSON serializer, then compares readings of the same bytes; a
 * difference is printed and aborts, which the fuzzer records as a crash.
 */
#include <cstdio>
#include <cstdlib>

#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "support/framework/json_reading.h"
#include "support/framework/sample_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    framework::Debug::UseSettings({});
    framework::ReadAndRewrite<framework::JsonSerializer>({data, size});
    if (const auto difference = framework::JsonReadingDiffers({reinterpret_cast<const char*>(data), size})) {
        std::fprintf(stderr, "The JSON reader %s\n", difference->c_str());
        std::abort();
    }
    return 0;
}
