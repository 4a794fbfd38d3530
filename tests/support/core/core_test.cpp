#include "support/core/core_test.h"

#include "core/bundles/asset_refs.h"
#include "core/register_types.h"
#include "engine/types/type_builder.h"
#include "framework/register_types.h"
#include "gamedata/register_types.h"
#include "gamedata/runtime/environment.h"

namespace core {

void CoreTest::StartCore() {
    TypeRegistry& registry = TypeRegistry::Current();
    framework::RegisterTypes(registry);
    gamedata::RegisterTypes(registry);
    core::RegisterTypes(registry);
    // The battles of these tests keep their records in memory; a test that means another storage names it.
    Environment::Current().BattleStorageType = EStorageType::Ram;
    Await(BundleManager::Init(true));
    Instantiate(GameCoreOrvane::kTemplate);
}

}  // namespace core
