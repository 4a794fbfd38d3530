#pragma once

#include "core/entities/system.h"
#include "engine/types/meta_type.h"

namespace core {

/// Makes the entity worlds and gives each the systems that are meant for it.
class ECSBootstrapper {
public:
    /// Offers the systems to every world made from now on in this run. Their groups need no registering.
    /// A system's `Feature` constant is its ECS_SystemFeatureAttribute: one that has none takes its base class's.
    template <class... Systems>
    static void Register() {
        (Offer(Systems::Feature, [](EntityWorld& world) { InjectSystem<Systems>(world); }, NamesOf<Systems>()), ...);
    }

    static EntityWorld& Create(std::string name, bool isDefaultWorld, ECS_SystemFeatures features);
    /// Takes every world out of the frame loop.
    static void RestorePlayerLoop();
    /// Throws std::logic_error when a system's order names a system that none of the registered ones is, and so
    /// would be ignored: a misspelt or renamed neighbour. Meant for a program that registers every system, since a
    /// system shared by both programs may be ordered against one that only the other has.
    static void CheckOrders();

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
    /// A system's own name and those of its groups, then the names that its order refers to.
    struct Names {
        std::vector<std::string> Own;
        std::vector<std::string> Referred;
    };

    template <class T>
    static Names NamesOf() {
        Names names;
        names.Own.push_back(ShortTypeName(typeid(T)));
        if constexpr (requires { T::Order(); }) {
            SystemOrder order = T::Order();
            names.Referred = std::move(order.After);
            names.Referred.insert(names.Referred.end(), order.Before.begin(), order.Before.end());
        }
        if constexpr (requires { typename T::Group; }) {
            Names group = NamesOf<typename T::Group>();
            names.Own.insert(names.Own.end(), group.Own.begin(), group.Own.end());
            names.Referred.insert(names.Referred.end(), group.Referred.begin(), group.Referred.end());
        }
        return names;
    }

    static void Offer(ECS_SystemFeatures feature, void (*inject)(EntityWorld&), Names names);
    static void Join(ComponentSystemGroup& group, ComponentSystem& system, SystemOrder order);
};

}  // namespace core
