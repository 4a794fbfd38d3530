/*
 * Names the records of private rooms and creates the battle storage that the settings ask for.
 */
#include "gamedata/storage/battle_storage.h"

#include "engine/text/format.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "gamedata/storage/battle_storage_redis.h"

namespace gamedata {

// Room 7 becomes "PrivateRoom_7"; the prefix keeps rooms apart from other records under the same
// number.
std::string IPrivateMatches::RoomKey(uint32_t id) {
    return Format("PrivateRoom_{0}", id);
}

std::unique_ptr<IBattleStorage> IBattleStorage::Create() {
    const EStorageType type = GameStorageSettings::BattleStorage().Type;
    switch (type) {
        case EStorageType::Disk:  // no disk storage for battles
        case EStorageType::Ram: return std::make_unique<BattleStorageRam>();
        case EStorageType::DB: return std::make_unique<BattleStorageRedis>();
    }
    // Reached only by a value outside the cases above, hence the number in the message.
    throw std::out_of_range(Format("{0} unsupported", static_cast<int>(type)));
}

}  // namespace gamedata
