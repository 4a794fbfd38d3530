#pragma once

#include <typeindex>

#include "battle/pools/object_pool.h"
#include "gamedata/ids/entity_type.h"

namespace battle {

/// Where a battle world keeps its pools, by class or by design id.
class Pools {
public:
    struct Internal {
        /// Forgets the pools that do not carry over to the next battle; their objects go with the scene.
        static void ClearPools(Pools& pools) {
            pools._commonPools.clear();
            pools._brainsPools.clear();
        }
    };

private:
    std::unordered_map<std::type_index, ObjectPool> _commonPools;
    std::unordered_map<EntityType, ObjectPool> _entitiesPools;
    std::unordered_map<EntityType, ObjectPool> _brainsPools;
    std::unordered_map<EntityType, ObjectPool> _blockObjectPools;
};

}  // namespace battle
