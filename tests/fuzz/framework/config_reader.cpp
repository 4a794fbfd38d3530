#include "framework/config/config_serializer.h"
#include "framework/log/debug.h"
#include "support/framework/sample_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    framework::Debug::UseSettings({});
    framework::ReadAndRewrite<framework::ConfigSerializer>({data, size});
    return 0;
}
