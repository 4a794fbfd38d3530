/*
 * Lends out pooled objects from a stack and takes them back under one lock. Take pops or creates
 * an object, and Put keeps it or destroys it once the limit is reached. The cached flag and the
 * count of used objects change along with these moves.
 */
#include "framework/pools/pool_base.h"

#include "engine/types/meta_type.h"
#include "framework/containers/list_extensions.h"
#include "framework/log/debug.h"

namespace framework {
namespace {

constexpr size_t kTrimAbove = 32;
constexpr int kTrimCount = 16;

}  // namespace

std::string IPoolable::ToString() const {
    return ShortTypeName(typeid(*this));
}

PoolBase::PoolBase(int startCapacity, int maxCapacity, bool overflowEnabled)
    : OverflowEnabled(overflowEnabled), StartCapacity(startCapacity), MaxCapacity(maxCapacity) {
    // With overflow on, the maximum limits nothing, so a larger start is accepted.
    if (maxCapacity < startCapacity && !overflowEnabled) {
        throw std::invalid_argument("Start capacity larger than maximum capacity");
    }
    Cache.reserve(startCapacity);
}

void PoolBase::Put(IPoolable* obj) {
    if (!obj || obj->IsCached()) return;
    const std::lock_guard lock(_cacheLock);
    if (std::ranges::find(Cache, obj) != Cache.end()) return Debug::LogError("Surprise! (:");

    // Counted as returned even if it is destroyed below.
    --_usedObjects;
    // With MaxCapacity 10 and Factor 2, an object is kept while fewer than 20 lie in the cache.
    if (OverflowEnabled || std::cmp_less(Cache.size(), MaxCapacity * Factor)) return Keep(*obj);
    // A full cache of 33 shrinks to 17, and the returned object is destroyed as well.
    if (Cache.size() > kTrimAbove) {
        Trim();
    } else {
        Debug::Log("Object {0} removed from pool due to max size overflow", obj->ToString());
    }
    Destroy(obj);
}

IPoolable* PoolBase::Take(const std::function<IPoolable*()>& create) {
    // The lock is recursive, so `create` and the object's hook may call the pool again on this
    // thread.
    const std::lock_guard lock(_cacheLock);
    IPoolable* obj = Cache.empty() ? create() : IListExtensions::PopLast(Cache);
    if (!obj) return nullptr;  // a maker that made nothing, or an empty entry: nothing is handed out
    obj->OnGetFromPool();
    obj->SetIsCached(false);
    ++_usedObjects;
    return obj;
}

void PoolBase::Keep(IPoolable& obj) {
    // The hook runs before the object is cached and flagged.
    obj.OnPutToPool();
    Cache.push_back(&obj);
    obj.SetIsCached(true);
}

void PoolBase::Trim() {
    Debug::Log("Cache clear due to unused objects greater than 32");
    for (int i = 0; i < kTrimCount; ++i) Destroy(IListExtensions::PopLast(Cache));
}

}  // namespace framework
