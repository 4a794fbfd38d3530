/*
 * Fills the pool through its fabricator at construction, and has the same fabricator make and
 * destroy objects later.
 */
#include "battle/pools/object_pool.h"

namespace battle {

ObjectPool::ObjectPool(int startCapacity, int maxCapacity, std::unique_ptr<FabricatorBase> fabricator,
                       bool overflowEnabled)
    : PoolBase(startCapacity, maxCapacity, overflowEnabled), _fabricator(std::move(fabricator)) {
    for (int i = 0; i < startCapacity; ++i) Cache.push_back(_fabricator->Creator());
    Initialized = true;
}

IPoolable* ObjectPool::Get() {
    return Take([this] { return _fabricator->Creator(); });
}

// Null is accepted, since a fabricator may give null.
void ObjectPool::Destroy(IPoolable* object) {
    if (object) _fabricator->Destroyer(*object);
}

}  // namespace battle
