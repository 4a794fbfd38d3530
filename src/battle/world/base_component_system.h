#pragma once

#include <tuple>
#include <utility>

#include "battle/layer.h"
#include "battle/world/system_groups.h"
#include "framework/log/debug.h"

namespace battle {

/// A system that does one thing to every entity that has all of `Components`, and is told which entity that is.
/// Each call works on copies, stored back when it returns: a call that fails leaves its entity as it was, ends the
/// system's work for the frame, and what earlier calls changed stays.
// Our entity store finds the entities by their components each frame, so there is no query to make once
// (CreateComponentGroup, _componentGroup) and no per-type handles (_type1 to _type4) to keep; nor are there chunk
// arrays that another party could free under the walk.
template <class... Components>
class BaseEntityComponentSystem : public QuarnComponentSystem {
protected:
    virtual void OnExecute(Entity entity, Components&... components) = 0;

    void OnUpdateProfiled() override {
        try {
            World().template ForEach<Components...>([this](Entity entity, const Components&... components) {
                std::tuple<Components...> copies{components...};
                std::apply([&](Components&... local) { OnExecute(entity, local...); }, copies);
                StoreBack(entity, copies, std::index_sequence_for<Components...>());
            });
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
            Debug::LogError("[BaseComponentSystem] - OnUpdate: {0}", Name());
        }
    }

private:
    /// Looked up afresh, as a call may destroy its entity or take a component from it.
    template <size_t... Index>
    void StoreBack(Entity entity, const std::tuple<Components...>& copies, std::index_sequence<Index...>) {
        const auto store = [&]<class Component>(const Component& copy) {
            if (auto* stored = World().template TryGetComponent<Component>(entity)) *stored = copy;
        };
        (store(std::get<Index>(copies)), ...);
    }
};

/// The same for work that needs only the components.
template <class... Components>
class BaseComponentSystem : public BaseEntityComponentSystem<Components...> {
protected:
    virtual void OnExecute(Components&... components) = 0;

private:
    void OnExecute(Entity, Components&... components) final { OnExecute(components...); }
};

}  // namespace battle
