#pragma once

#include <functional>
#include <typeindex>

#include "battle/pools/object_pool.h"
#include "gamedata/ids/entity_type.h"

namespace battle {

class GameWorld;

/// Where a battle world keeps its pools, by class or by design id.
class Pools {
public:
    explicit Pools(GameWorld& gameWorld) : _gameWorld(&gameWorld) {
        _commonPools.reserve(20);
        _entitiesPools.reserve(200);
        _brainsPools.reserve(200);
        _blockObjectPools.reserve(400);
    }

    struct Internal {
        /// Forgets the pools that do not carry over to the next battle; their objects go with the scene.
        static void ClearPools(Pools& pools) {
            pools._commonPools.clear();
            pools._brainsPools.clear();
        }
    };

private:
    /// Kept for the pools that will be made per world; nothing reads it yet.
    [[maybe_unused]] GameWorld* _gameWorld;
    std::unordered_map<std::type_index, ObjectPool> _commonPools;
    std::unordered_map<EntityType, ObjectPool> _entitiesPools;
    std::unordered_map<EntityType, ObjectPool> _brainsPools;
    std::unordered_map<EntityType, ObjectPool> _blockObjectPools;
    /// Would make a pawn's controller for the brains pools; nothing sets it yet.
    std::function<Handle<Component>(GameWorld&, EntityType)> _createBrainsFabricator;
};

}  // namespace battle
