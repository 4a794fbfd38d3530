#include "support/core/core_test.h"

#include "core/bundles/asset_refs.h"
#include "core/register_types.h"
#include "engine/types/type_builder.h"
#include "framework/register_types.h"
#include "gamedata/register_types.h"
#include "gamedata/runtime/environment.h"

namespace core {

void CoreTest::StartCore() {
    // As a deployment that names its battle storage: a battle on the disk kind logs an error at every start.
    Environment::Current().BattleStorageType = EStorageType::Ram;
    TypeRegistry& registry = TypeRegistry::Current();
    framework::RegisterTypes(registry);
    gamedata::RegisterTypes(registry);
    core::RegisterTypes(registry);
    Await(BundleManager::Init(true));
    Instantiate(GameCoreOrvane::kTemplate);
}

}  // namespace core
