#include "framework/log/debug.h"
#include "gamedata/storage/security.h"
#include "profile/storage/profile_storage_disk.h"
#include "support/gamedata/design_data_test.h"

namespace {

/// A file may be refused, but one that loads must be good to save and load again.
void LoadAndSave(const std::function<engine::Bytes()>& file) {
    using profile::ProfileStorageDisk;
    engine::Bytes saved;
    try {
        saved = ProfileStorageDisk::Encode(ProfileStorageDisk::Decode(file()));
    } catch (const std::exception&) {
        return;
    }
    ProfileStorageDisk::Decode(saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: it would outlive the statics that it uses.
    [[maybe_unused]] static const auto* const volatile run = new engine::Runtime;
    gamedata::ShippedDesignData();
    framework::Debug::UseSettings({});
    // As the file itself, and as the text inside a sound container.
    LoadAndSave([&] { return engine::Bytes(data, data + size); });
    LoadAndSave([&] { return gamedata::Security::Secure({data, size}); });
    return 0;
}
