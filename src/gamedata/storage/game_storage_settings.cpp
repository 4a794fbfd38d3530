/*
 * Works out from the environment where profiles and battle records are stored, and keeps the
 * answer in one shared settings object. Each storage gets its type first, then a location that
 * falls back to a default for that type. The getters build the settings on first use and return
 * copies, so a copy taken earlier does not follow a later Init.
 */
#include "gamedata/storage/game_storage_settings.h"

#include "engine/frame/runtime.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/game_core.h"

namespace gamedata {

namespace {

/// What differs between the profile storage and the battle storage.
struct StorageRole {
    std::string_view Name;
    std::string_view Folder;
    std::string_view Database;
};

constexpr StorageRole kProfileRole{"Profile", "/Users/", "mongodb://127.0.0.1:27017"};
constexpr StorageRole kBattleRole{"Battle", "/Battle/", "127.0.0.1:6379"};

void ChooseType(StorageSetting& setting, const StorageRole& role, std::optional<EStorageType> named) {
    // Without a named type the setting keeps its initial Disk, and nothing is logged.
    if (!named) return;
    setting.Type = *named;
    Debug::Log("[GameStorageSettings] - SetStorageTypes: {0}: {1}", role.Name, EnumName(*named));
}

std::string DefaultLocation(EStorageType type, const StorageRole& role) {
    switch (type) {
        case EStorageType::Disk: return GameCore::SaveDir().append(role.Folder);
        case EStorageType::Ram: return {};
        case EStorageType::DB: return std::string(role.Database);
    }
    throw std::out_of_range("Type");
}

void ChooseLocation(StorageSetting& setting, const StorageRole& role, const std::string& named) {
    // An empty name counts as no choice. A battle storage left on Disk then gets the save folder
    // followed by "/Battle/".
    setting.SetLocation(named.empty() ? DefaultLocation(setting.Type, role) : named);
    Debug::Log("[GameStorageSettings] - SetStorageLocations: {0}: {1}", role.Name, setting.Location());
}

}  // namespace

void GameStorageSettings::Init() {
    // Starting from a blank object drops a type or location that an earlier Init took and the
    // environment no longer names.
    GameStorageSettings& settings = Service<GameStorageSettings>() = {};
    settings.SetStorageTypes();
    // Must follow the types, since the default location is chosen by type.
    settings.SetStorageLocations();
    settings._initialised = true;
}

StorageSetting GameStorageSettings::ProfileStorage() {
    return Current()._profileStorage;
}

StorageSetting GameStorageSettings::BattleStorage() {
    return Current()._battleStorage;
}

const GameStorageSettings& GameStorageSettings::Current() {
    if (!Service<GameStorageSettings>()._initialised) Init();
    return Service<GameStorageSettings>();
}

void GameStorageSettings::SetStorageTypes() {
    ChooseType(_profileStorage, kProfileRole, Environment::Current().ProfileStorageType);
    ChooseType(_battleStorage, kBattleRole, Environment::Current().BattleStorageType);
}

void GameStorageSettings::SetStorageLocations() {
    ChooseLocation(_profileStorage, kProfileRole, Environment::Current().ProfileStorageLocation);
    ChooseLocation(_battleStorage, kBattleRole, Environment::Current().BattleStorageLocation);
}

}  // namespace gamedata
