/*
 * Runs arbitrary bytes through the configuration text reader and writer, after giving Debug empty
 * settings for each input.
 */
#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "framework/log/debug.h"
#include "support/framework/sample_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    framework::Debug::UseSettings({});
    framework::ReadAndRewrite<framework::ConfigTextReader, framework::ConfigTextWriter>({data, size});
    return 0;
}
