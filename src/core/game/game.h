#pragma once

#include "core/layer.h"
#include "engine/scene/object.h"
#include "framework/messages/api_response.h"
#include "framework/timeline/action_timeline.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/runtime/build_info.h"

namespace core {

class GameNotificationsManager;
class GameSettings;
class StateManager;
class UpdateManager;

enum class GameNotificationType : int32_t { Info, Warning, Error };
enum class GameErrorType : int32_t {
    OutdatedVersion = 0,
    MatchNotStarted = 1,
    ServerMaintenance = 4,
    CdnWasChange = 5,
    DefaultError = 6
};
enum class GameErrorCode : uint16_t { None = 0, Unknown = 520 };

/// The way to the services of the whole process, and the base of each layer's game object.
/// What returns a reference throws while there is no core object.
class Game : public Component {
public:
    using Localizer = std::function<std::string(const std::string& key)>;
    using TryLocalizeDelegate = std::function<std::optional<std::string>(const std::string& key)>;

    static constexpr std::string_view Ads_MatchSummayCoins = "DefaultRewardedVideo";
    static constexpr std::string_view Ads_ArenaTicketsRestore = "DefaultRewardedVideo";
    static std::string Ads_AppKey();

    static bool IsAlive();
    static std::string SaveDir();
    static ActionTimeline& Timeline();
    static const GDInfo& Info();
    static uint16_t InfoVersion();
    static gamedata::BuildInfo BuildInfo();
    static GameSettings* Settings();
    static core::UpdateManager* UpdateManager();
    static core::StateManager& StateManager();
    /// Null on a server.
    static core::GameNotificationsManager* GameNotificationsManager();

    /// The text of a key; the key itself when it has none, or before a localizer is installed.
    static std::string LocalizerFunc(const std::string& key);
    static std::optional<std::string> LocalizerTryGetFunc(const std::string& key);
    static void SetLocalizer(Localizer localize, TryLocalizeDelegate tryLocalize);

    /// Lines for the player.
    static Signal<GameNotificationType, const std::string&>& GameLog();
    static void LogInfo(const std::string& text) { GameLog()(GameNotificationType::Info, text); }
    static void LogWarning(const std::string& text) { GameLog()(GameNotificationType::Warning, text); }
    static void LogError(const std::string& text) { GameLog()(GameNotificationType::Error, text); }
    static void LogInfo(EMessageStatus status);
    static void LogError(EMessageStatus status);

    /// Failures that the player must answer.
    static Signal<GameErrorType, GameErrorCode>& GameError();
    static void Error(GameErrorType type) { GameError()(type, GameErrorCode::None); }
    static void Error(GameErrorCode code) { GameError()(GameErrorType::DefaultError, code); }
};

}  // namespace core
