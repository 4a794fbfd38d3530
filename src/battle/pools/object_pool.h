#pragma once

#include "battle/layer.h"
#include "engine/scene/object.h"
#include "framework/pools/pool_base.h"

namespace battle {

/// Makes the objects of a pool, and destroys those that leave it for good.
class FabricatorBase {
public:
    virtual ~FabricatorBase() = default;

    /// May give null.
    virtual IPoolable* Creator() = 0;
    virtual void Destroyer(IPoolable& object) = 0;
};

/// A fabricator of scene components, each on an object of its own. A maker that needs an argument captures it.
template <class T>
class GoFabricator final : public FabricatorBase {
public:
    explicit GoFabricator(std::function<T*()> makeNew) : _makeNew(std::move(makeNew)) {}
    template <class TArg, class Maker>
    GoFabricator(Maker makeNew, TArg arg) : _makeNew([makeNew, arg] { return makeNew(arg); }) {}

    IPoolable* Creator() override { return _makeNew(); }
    void Destroyer(IPoolable& object) override { dynamic_cast<Component&>(object).Owner().Destroy(); }

private:
    std::function<T*()> _makeNew;
};

/// Reusable scene objects. It keeps plain pointers, so it must not outlive the scene that holds them.
class ObjectPool final : public PoolBase {
public:
    ObjectPool(int startCapacity, int maxCapacity, std::unique_ptr<FabricatorBase> fabricator, bool overflowEnabled);

    /// Null when the pool is empty and the fabricator makes nothing.
    IPoolable* Get() override;
    void Destroy(IPoolable* object) override;

private:
    std::unique_ptr<FabricatorBase> _fabricator;
};

}  // namespace battle
