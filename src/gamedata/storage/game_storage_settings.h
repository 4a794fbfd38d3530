#pragma once

#include "gamedata/runtime/environment.h"

namespace gamedata {

/// Where one storage lives.
struct StorageSetting {
    EStorageType Type = EStorageType::Disk;
    std::string Location;  // a folder, or a database's address
    int DbIndex = 0;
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
