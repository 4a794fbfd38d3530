/*
 * Picks the store of public matches by the run-time type of the battle storage: a
 * BattleStorageRedis shares its pipeline, anything else gets the in-process store.
 */
#include "lobby_service/matchmaker/open_matches.h"

#include "gamedata/storage/battle_storage_redis.h"
#include "lobby_service/matchmaker/open_matches_ram.h"
#include "lobby_service/matchmaker/open_matches_redis.h"

namespace lobby_service {

std::unique_ptr<IOpenMatches> IOpenMatches::For(IBattleStorage& storage) {
    if (auto* redis = dynamic_cast<BattleStorageRedis*>(&storage))
        return std::make_unique<OpenMatchesRedis>(redis->Pipeline());
    return std::make_unique<OpenMatchesRam>(storage);
}

}  // namespace lobby_service
