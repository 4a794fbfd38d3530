#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "support/framework/sample_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    framework::Debug::UseSettings({});
    framework::ReadAndRewrite<framework::JsonSerializer>({data, size});
    return 0;
}
