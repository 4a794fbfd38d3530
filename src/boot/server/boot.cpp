#include "boot/server/boot.h"

#include "battle/register_types.h"
#include "battle_protocol/register_types.h"
#include "core/bundles/asset_refs.h"
#include "core/game/game_core.h"
#include "core/notifications/notifications_manager.h"
#include "core/register_types.h"
#include "engine/platform/device.h"
#include "engine/platform/text_asset.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/register_types.h"
#include "gamedata/register_types.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/storage/security.h"
#include "lobby_service/register_types.h"
#include "modes/register_types.h"
#include "net/diagnostics/syslog_client.h"
#include "net/game/game.h"
#include "net/manager/network_manager_settings.h"
#include "net/register_types.h"
#include "services/register_types.h"

namespace boot {

void RegisterSharedTypes(TypeRegistry& registry) {
    for (const auto add : {framework::RegisterTypes, gamedata::RegisterTypes, core::RegisterTypes,
                           services::RegisterTypes, battle::RegisterTypes, modes::RegisterTypes,
                           battle_protocol::RegisterTypes, lobby_service::RegisterTypes, net::RegisterTypes}) {
        add(registry);
    }
}

void Boot::Describe(TypeBuilder<Boot>& type) {
    type.Field("_gameTemplateRef", &Boot::_gameTemplateRef)
        .With(AssetTypeAttribute(typeid(GameCoreOrvane)))
        .Field("_gameNotificationsManager", &Boot::_gameNotificationsManager)
        .Field("_buildInfoAsset", &Boot::_buildInfoAsset)
        .Field("UseSecureDiskStorage", &Boot::UseSecureDiskStorage)
        .Field("GdDataFromJson", &Boot::GdDataFromJson);
}

void Boot::Awake() {
    if (!Enabled() || Game::IsAlive()) {
        SetEnabled(false);
        return Owner().Destroy();
    }
    // The screen needs no sleep time-out here: our window layer keeps the screen saver off while the game runs, and the
    // frame loop resumes tasks by itself.
    Scenes::KeepAcrossLoads(Owner());
    Security::SetUseSecure(UseSecureDiskStorage);
    GameCore::SetUseJsonInEditor(GdDataFromJson);
    const Device& device = Device::Current();
    Debug::LogBoot("[GameLoader] Hardware: model {0}, name {1}, type {2}, frequency {3}, proc {4}", device.Model,
                   device.Name, device.Type, device.ProcessorFrequency, device.ProcessorType);
    Debug::LogBoot("[GameLoader] - Base setup done");
}

Task<Handle<Object>> Boot::InstantiateGame() {
    // Both loads run in the same frames, so that the build's description costs the start no frame of its own.
    std::optional<Task<std::shared_ptr<const TextAsset>>> buildInfoLoad;
    if (!_buildInfoAsset.IsNone()) buildInfoLoad.emplace(LoadAssetTyped<TextAsset>(_buildInfoAsset));
    const ObjectTemplate gameTemplate = co_await LoadAssetTyped<ObjectTemplate>(_gameTemplateRef);
    const std::shared_ptr<const TextAsset> buildInfo = buildInfoLoad ? co_await *buildInfoLoad : nullptr;
    // The copy stays inactive until the core object has what it needs when it wakes.
    Object& game = gameTemplate.Instantiate(nullptr, EActivation::Inactive);
    GameCoreOrvane& core = game.Require<GameCoreOrvane>();
    core.SetNotificationManager(_gameNotificationsManager.Get());
    if (buildInfo) core.SetBuildInfoAsset(buildInfo->Text);
    game.SetActive(true);
    Debug::LogBoot("[GameLoader] - The core object is instantiated");
    if (SyslogClient* syslog = SyslogClient::Ref()) syslog->StartAsHost = NetworkManagerSettings::StartAsBattleHost();
    co_return Handle<Object>(&game);
}

}  // namespace boot
