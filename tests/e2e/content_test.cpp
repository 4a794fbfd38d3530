#include "battle/register_types.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/register_types.h"
#include "scene/register_types.h"
#include "services/register_types.h"
#include "support/core/core_test.h"
#include "support/ui/content_check.h"
#include "ui/register_types.h"

namespace {

class Content : public core::CoreTest {};

TEST_F(Content, EverySceneAndTemplateResolves) {
    auto& registry = engine::TypeRegistry::Current();
    battle::RegisterTypes(registry);
    services::RegisterTypes(registry);
    ui::RegisterTypes(registry);
    scene::RegisterTypes(registry);
    lobby_ui::RegisterTypes(registry);

    for (const std::string& fault : ui::FindContentFaults()) ADD_FAILURE() << fault;
    Errors.Take("");  // the same faults, as the log heard them
}

}  // namespace
