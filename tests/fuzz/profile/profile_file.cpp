// A profile file may be refused, but one that loads must be good to save and load again; and the lobby host's fast
// form reads and writes it as the disk storage's tree does.

#include <cstdio>
#include <cstdlib>

#include "framework/config/config_serializer.h"
#include "framework/log/debug.h"
#include "gamedata/storage/security.h"
#include "profile/storage/profile_file_text.h"
#include "support/gamedata/design_data_test.h"

namespace {

using profile::EStore;
using profile::PlayerProfile;
using profile::ProfileFileText;

[[noreturn]] void Differ(const char* what) {
    std::fprintf(stderr, "The fast form and the tree differ: %s\n", what);
    std::abort();
}

/// The text that the tree writes for a profile, as the disk storage saves it.
engine::Bytes TreeText(const PlayerProfile& profile) {
    framework::ConfigSerializer tree;
    tree.StartMessage({});
    for (const EStore store : PlayerProfile::kFileOrder) profile.SaveSection(store, tree);
    const std::string text = tree.Text();
    return {text.begin(), text.end()};
}

/// The profile that the tree reads from a text, as the disk storage loads it; nothing where it refuses the text.
std::optional<PlayerProfile> TreeRead(const engine::Bytes& text) {
    framework::ConfigSerializer tree;
    PlayerProfile profile;
    try {
        tree.Read(text);
        for (const EStore store : PlayerProfile::kFileOrder) profile.LoadSection(store, tree);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return profile;
}

std::optional<PlayerProfile> FastRead(const engine::Bytes& text) {
    try {
        return ProfileFileText::FromText(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void LoadAndSave(const engine::Bytes& text) {
    const std::optional<PlayerProfile> fast = FastRead(text);
    if (fast.has_value() != TreeRead(text).has_value()) {
        Differ(fast ? "only the tree refused" : "only the fast form refused");
    }
    if (!fast) return;
    const engine::Bytes saved = ProfileFileText::Text(*fast);
    if (TreeText(*fast) != saved) Differ("the text of one profile");
    // A store that the text lacks starts afresh, with new ids: only a text that a profile wrote names them all.
    const std::optional<PlayerProfile> fastAgain = FastRead(saved);
    const std::optional<PlayerProfile> treeAgain = TreeRead(saved);
    if (!fastAgain || !treeAgain) Differ("a saved profile refused");
    if (ProfileFileText::Text(*fastAgain) != ProfileFileText::Text(*treeAgain)) Differ("the profile read");
    engine::Bytes file;
    try {
        file = gamedata::Security::Secure(saved);
    } catch (const std::exception&) {
        return;  // too long for the file
    }
    ProfileFileText::Decode(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: it would outlive the statics that it uses.
    [[maybe_unused]] static const auto* const volatile run = new engine::Runtime;
    gamedata::ShippedDesignData();
    framework::Debug::UseSettings({});
    // The first byte says how the rest goes: as the file itself, or as the text inside its container.
    if (size == 0) return 0;
    engine::Bytes rest(data + 1, data + size);
    if ((data[0] & 1) == 0) {
        engine::Bytes text;
        try {
            text = ProfileFileText::TextOf(std::move(rest));
        } catch (const std::exception&) {
            return 0;
        }
        LoadAndSave(text);
    } else {
        LoadAndSave(rest);
    }
    return 0;
}
