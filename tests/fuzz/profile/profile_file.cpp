#include "framework/log/debug.h"
#include "profile/storage/profile_storage_disk.h"
#include "support/gamedata/design_data_test.h"

namespace {

/// A file may be refused, but one that loads must be good to save and load again.
void LoadAndSave(const std::function<profile::PlayerProfile()>& load) {
    using profile::ProfileStorageDisk;
    engine::Bytes saved;
    try {
        saved = ProfileStorageDisk::Encode(load());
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
    // The first byte says how the rest goes: as the file itself, or as the text inside its container, which the
    // saved file then holds. One way a run, as each costs as much as the other.
    using profile::ProfileStorageDisk;
    if (size == 0) return 0;
    engine::Bytes rest(data + 1, data + size);
    if ((data[0] & 1) == 0) {
        LoadAndSave([&] { return ProfileStorageDisk::Decode(std::move(rest)); });
    } else {
        LoadAndSave([&] { return ProfileStorageDisk::FromText(std::move(rest)); });
    }
    return 0;
}
