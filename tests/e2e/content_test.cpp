/*
 * Registers the client's types and ServerBoot before it searches the content, then adds one
 * non-fatal failure for each fault that FindContentFaults returns, so a single run names them all.
 */
#include "boot/register_types.h"
#include "boot/server/server_boot.h"
#include "engine/types/type_builder.h"
#include "support/core/core_test.h"
#include "support/ui/content_check.h"

namespace {

class Content : public core::CoreTest {};

TEST_F(Content, EverySceneAndTemplateResolves) {
    auto& registry = engine::TypeRegistry::Current();
    boot::RegisterClientTypes(registry);
    registry.Add<boot::ServerBoot>();

    for (const std::string& fault : ui::FindContentFaults()) ADD_FAILURE() << fault;
    Errors.Take("");  // the same faults, as the log heard them
}

}  // namespace
