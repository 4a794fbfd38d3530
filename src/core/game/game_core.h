#pragma once

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "core/update/update_manager.h"
#include "gamedata/runtime/game_core.h"

namespace core {

/// The core object: it holds the services behind Game and lives for the whole run.
class GameCoreOrvane final : public Component {
public:
    static constexpr std::string_view kTemplate = "templates/core";

    static void Describe(TypeBuilder<GameCoreOrvane>& type);

    void SetNotificationManager(GameNotificationsManager* manager);
    /// Takes the build information from its JSON text.
    void SetBuildInfoAsset(std::string_view json);
    void CheckLocalNotifications() {}

    void Awake() override;
    void Update() override { _timeline.Update(); }
    void OnPause(bool paused) override;
    /// It goes after the scenes, so that their objects can use the services to the last.
    void OnDestroy() override;

private:
    friend class Game;

    void SetAppEvents();

    GameCore _gameLobbyCore;
    Handle<StateManager> _stateManager;
    SerializeData _gameSettingsData;
    Handle<Object> _clientIntegrations;

    ActionTimeline _timeline{20};  // entries of room in each list
    std::optional<GameSettings> _gameSettings;
    UpdateManager _updateManager;
    Handle<GameNotificationsManager> _gameNotificationsManager;
};

}  // namespace core
