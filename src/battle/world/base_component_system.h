#pragma once

#include "battle/layer.h"
#include "battle/world/system_groups.h"
#include "framework/log/debug.h"

namespace battle {

/// A system that does one thing to every entity that has all of `Components`, and is told which entity that is.
/// A failure ends its work for the frame; what it has changed by then stays.
// Our entity store finds the entities by their components each frame, so there is no query to make once
// (CreateComponentGroup, _componentGroup) and no per-type handles (_type1 to _type4) to keep; nor are there chunk
// arrays that another party could free under the walk.
template <class... Components>
class BaseEntityComponentSystem : public QuarnComponentSystem {
protected:
    virtual void OnExecute(Entity entity, Components&... components) = 0;

    void OnUpdateProfiled() override {
        try {
            World().template ForEach<Components...>(
                [this](Entity entity, Components&... components) { OnExecute(entity, components...); });
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
            Debug::LogError("[BaseComponentSystem] - OnUpdate: {0}", Name());
        }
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
