/*
 * Keeps a shared catalogue of offered systems and fills each new world with those whose feature
 * bits suit it. A world takes the catalogue as it stands when Create runs, so offers must come
 * first; later ones reach only later worlds. Offer also records the names that systems bear and
 * the names their orders refer to, which CheckOrders compares once everything is registered.
 */
#include "core/entities/bootstrapper.h"

#include <unordered_set>

#include <fmt/format.h>

#include "engine/frame/runtime.h"
#include "framework/log/debug.h"

namespace core {
namespace {

struct SystemCatalogue {
    std::vector<std::pair<ECS_SystemFeatures, void (*)(EntityWorld&)>> Offers;
    std::unordered_set<std::string> Known;
    std::vector<std::pair<std::string, std::string>> Referred;  // by whom, whom
};

bool Suits(ECS_SystemFeatures system, ECS_SystemFeatures world) {
    // Undefined is 0, so the mask test below could never match it; it suits only a world that is
    // Undefined too. Otherwise one shared bit is enough: BattleServer 4 against Battle 6 gives 4
    // and suits, Lobby 1 against 6 gives 0.
    if (system == ECS_SystemFeatures::Undefined) return world == ECS_SystemFeatures::Undefined;
    return (static_cast<int>(system) & static_cast<int>(world)) != 0;
}

}  // namespace

EntityWorld& ECSBootstrapper::Create(std::string name, bool isDefaultWorld, ECS_SystemFeatures features) {
    Debug::Log("[ECSBootstrapper] - Initialize: {0}", name);
    EntityWorld& world = EntityWorld::Create(std::move(name));
    if (isDefaultWorld) EntityWorld::SetDefault(&world);
    // Entity operations that a system calls while it is being created go to this world, even when
    // another is the default.
    const EntityScope scope(world);
    for (const auto& [feature, inject] : Service<SystemCatalogue>().Offers) {
        if (Suits(feature, features)) inject(world);
    }
    // Comes after the loop, when every system has joined its group, so an order can name one that
    // was injected later.
    world.SortSystems();
    return world;
}

void ECSBootstrapper::RestorePlayerLoop() {
    for (EntityWorld* world : EntityWorld::All()) world->SetHooked(false);
}

void ECSBootstrapper::Offer(ECS_SystemFeatures feature, void (*inject)(EntityWorld&), Names names) {
    auto& catalogue = Service<SystemCatalogue>();
    auto& offers = catalogue.Offers;
    // Repeating the same Register call leaves the catalogue as it was, names included.
    if (std::count(offers.begin(), offers.end(), std::pair(feature, inject))) return;
    offers.emplace_back(feature, inject);
    catalogue.Known.insert(names.Own.begin(), names.Own.end());
    // The first of the own names is the system's, ahead of its groups', so a name in a group's
    // order is also reported under the system that brought the group in.
    for (std::string& referred : names.Referred)
        catalogue.Referred.emplace_back(names.Own.front(), std::move(referred));
}

void ECSBootstrapper::CheckOrders() {
    const auto& catalogue = Service<SystemCatalogue>();
    for (const auto& [by, referred] : catalogue.Referred) {
        if (!catalogue.Known.contains(referred))
            throw std::logic_error(
                fmt::format("[ECSBootstrapper] {} is ordered by {}, which no system is", by, referred));
    }
}

void ECSBootstrapper::Join(ComponentSystemGroup& group, ComponentSystem& system, SystemOrder order) {
    group.AddSystemToUpdateList(system, std::move(order));
    Debug::Log("[ECSBootstrapper]-[InjectSystem] Injected {0} into {1} for world {2}", system.Name(), group.Name(),
               system.World().Name());
}

}  // namespace core
