#include "framework/log/debug.h"
#include "lobby_host/envelope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    framework::Debug::UseSettings({});
    const auto envelope = lobby_host::Envelope::TryParse({reinterpret_cast<const char*>(data), size});
    if (envelope) envelope->Text("Session");
    return 0;
}
