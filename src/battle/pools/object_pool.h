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

/// A fabricator of scene components, each on an object of its own. `GoFabricator<T>` makes them from nothing;
/// `GoFabricator<TArg, T>` hands the maker the argument it was given.
template <class TArg, class T = void>
class GoFabricator final : public FabricatorBase {
public:
    GoFabricator(std::function<T*(const TArg&)> makeNew, TArg arg)
        : _makeNew(std::move(makeNew)), _arg(std::move(arg)) {}

    IPoolable* Creator() override { return _makeNew(_arg); }
    void Destroyer(IPoolable& object) override { dynamic_cast<Component&>(object).Owner().Destroy(); }

private:
    std::function<T*(const TArg&)> _makeNew;
    TArg _arg;
};

template <class T>
class GoFabricator<T, void> final : public FabricatorBase {
public:
    explicit GoFabricator(std::function<T*()> makeNew) : _makeNew(std::move(makeNew)) {}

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
