#pragma once

#include "core/entities/system.h"
#include "engine/types/meta_type.h"

namespace core {

/// Makes the entity worlds and gives each the systems that are meant for it.
class ECSBootstrapper {
public:
    /// Offers the systems to every world made from now on in this run. Their groups need no registering.
    template <class... Systems>
    static void Register() {
        (Offer(Systems::Feature, [](EntityWorld& world) { InjectSystem<Systems>(world); }), ...);
    }

    static EntityWorld& Create(std::string name, bool isDefaultWorld, ECS_SystemFeatures features);
    /// Takes every world out of the frame loop.
    static void RestorePlayerLoop();

    /// Creates one system in its group, and that group first if the world lacks it.
    template <class T>
    static T& InjectSystem(EntityWorld& world) {
        if constexpr (requires { typename T::Group; }) {
            auto* group = world.GetExistingSystem<typename T::Group>();
            if (!group) group = &InjectSystem<typename T::Group>(world);
            SystemOrder order;
            if constexpr (requires { T::Order(); }) order = T::Order();
            T& system = world.CreateSystem<T>();
            Join(*group, system, std::move(order));
            return system;
        } else {
            throw std::invalid_argument("[ECSBootstrapper] ECS system " + ShortTypeName(typeid(T)) +
                                        " doesnt has Group attribute");
        }
    }

private:
    static void Offer(ECS_SystemFeatures feature, void (*inject)(EntityWorld&));
    static void Join(ComponentSystemGroup& group, ComponentSystem& system, SystemOrder order);
};

}  // namespace core
