#include "gamedata/storage/battle_storage.h"

#include "gamedata/storage/battle_storage_ram.h"
#include "gamedata/storage/battle_storage_redis.h"

namespace gamedata {

std::unique_ptr<IBattleStorage> IBattleStorage::Create() {
    if (GameStorageSettings::BattleStorage().Type == EStorageType::DB) return std::make_unique<BattleStorageRedis>();
    return std::make_unique<BattleStorageRam>();
}

}  // namespace gamedata
