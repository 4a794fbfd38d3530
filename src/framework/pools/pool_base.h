#pragma once

#include <mutex>

#include "framework/layer.h"

namespace framework {

/// An object that hears when it leaves and enters its pool.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    int PoolId() const { return _poolId; }
    void SetPoolId(int id) { _poolId = id; }
    /// True while the object lies in a pool.
    bool IsCached() const { return _isCached; }
    void SetIsCached(bool cached) { _isCached = cached; }

    virtual void OnGetFromPool() = 0;
    virtual void OnPutToPool() = 0;
    /// For a log line: the name of the object's type unless it says more.
    virtual std::string ToString() const;

private:
    int _poolId = 0;
    bool _isCached = false;
};

/// The base of object pools. It keeps pointers only: a subclass makes the objects in `Get` and ends them in `Destroy`.
class PoolBase : Pinned {
public:
    PoolBase(int startCapacity, int maxCapacity, bool overflowEnabled);
    virtual ~PoolBase() = default;

    /// Keeps the object, or destroys it when the cache is full. Null and objects already at rest are ignored.
    virtual void Put(IPoolable* obj);
    virtual void Destroy(IPoolable* /*obj*/) {}
    virtual IPoolable* Get() = 0;

    /// Handed out and not yet taken back.
    int UsedObjects() const { return _usedObjects; }

    bool OverflowEnabled;
    int StartCapacity;
    int MaxCapacity;
    int Factor = 1;  // multiplies MaxCapacity
    bool IsDisposed = false;
    bool Initialized = false;
    std::vector<IPoolable*> Cache;  // a stack

protected:
    /// The body of a subclass's `Get`: hands out the top of the cache, or else what `create` makes.
    IPoolable* Take(const std::function<IPoolable*()>& create);

    std::recursive_mutex _cacheLock;

private:
    void Keep(IPoolable& obj);
    void Trim();

    int _usedObjects = 0;
};

}  // namespace framework
