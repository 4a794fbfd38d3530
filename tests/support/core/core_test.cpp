#include "support/core/core_test.h"

#include "core/bundles/asset_refs.h"
#include "core/register_types.h"
#include "engine/types/type_builder.h"
#include "framework/register_types.h"
#include "gamedata/register_types.h"

namespace core {

void CoreTest::StartCore() {
    TypeRegistry& registry = TypeRegistry::Current();
    framework::RegisterTypes(registry);
    gamedata::RegisterTypes(registry);
    core::RegisterTypes(registry);
    Await(BundleManager::Init(true));
    Instantiate(GameCoreOrvane::kTemplate);
}

}  // namespace core
