#pragma once

#include "gamedata/runtime/environment.h"

namespace gamedata {

/// Where one storage lives.
struct StorageSetting {
    /// A folder, or a database's address.
    const std::string& Location() const { return _customLocation; }
    void SetLocation(std::string location) { _customLocation = std::move(location); }
    /// Nothing sets it: the address may name its own.
    int DbIndex() const { return _customDBIndex; }

    EStorageType Type = EStorageType::Disk;

private:
    std::string _customLocation;
    int _customDBIndex = 0;
};

struct RedisDbSettings {
    int ProfileDb = 0;
    int BattleDb = 0;
};

/// Where the profiles and the battle records are kept.
class GameStorageSettings {
public:
    /// Derives both settings afresh from the environment; call it again when that changes.
    static void Init();
    static StorageSetting ProfileStorage();
    static StorageSetting BattleStorage();

private:
    static const GameStorageSettings& Current();
    void SetStorageTypes();
    void SetStorageLocations();

    StorageSetting _profileStorage;
    StorageSetting _battleStorage;
    bool _initialised = false;
};

}  // namespace gamedata
