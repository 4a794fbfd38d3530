#include "gamedata/storage/battle_storage.h"

#include "engine/text/format.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "gamedata/storage/battle_storage_redis.h"

namespace gamedata {

std::string IPrivateMatches::RoomKey(uint32_t id) {
    return Format("PrivateRoom_{0}", id);
}

std::unique_ptr<IBattleStorage> IBattleStorage::Create() {
    if (GameStorageSettings::BattleStorage().Type == EStorageType::DB) return std::make_unique<BattleStorageRedis>();
    return std::make_unique<BattleStorageRam>();
}

}  // namespace gamedata
