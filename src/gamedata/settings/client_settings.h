#pragma once

// Small tables that steer the client.

#include "framework/util/range_int.h"
#include "gamedata/design/type_info.h"

namespace gamedata {

/// Switches for optional behaviour.
class FeatureTogglesGdInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<FeatureTogglesGdInfoSection>& type);

    bool Boot_BypassLobby = false;
    bool Boot_BypassAuth = false;
    bool Boot_ExactBattleAddress = false;
    bool Match_BypassOnboarding = false;
    bool Match_OnboardingFromBattle = false;
    bool Match_CardConditions = false;
    bool Battle_InsideShootGroupRun = false;
    bool Battle_ShowMoveStick = false;
    bool Battle_ShowScopeShadow = false;
    bool Battle_StartCameraSpan = false;
};

/// The player level at which each element of the lobby opens.
class UILevelLocks {
public:
    static void Describe(TypeBuilder<UILevelLocks>& type);

    uint8_t MainWindow_Customization = 0;
    uint8_t MainWindow_Perks = 0;
    uint8_t MainWindow_Contracts = 0;
    uint8_t MainWindow_Arsenal = 0;
    uint8_t MainWindow_GlobalMap = 0;
    uint8_t MainWindow_Arena = 15;
    uint8_t GameModeWindow_DeathMatch = 0;
    uint8_t GameModeWindow_TeamDeathMatch = 0;
    uint8_t GameModeWindow_3rd = 0;
    uint8_t GlobalMap_Leaderboards = 0;
    uint8_t GlobalMap_CubaContracts = 0;
};

enum class DeviceVibrationType : int32_t { None, Week50, Mid100, Strong400 };

/// A vibration and the wait after it.
struct DeviceVibrationData {
    static void Describe(TypeBuilder<DeviceVibrationData>& type);

    DeviceVibrationType Type = DeviceVibrationType::None;
    int32_t TimeMsec = 0;
};

/// How the device vibrates in battle.
class DeviceVibrationSettings {
public:
    static void Describe(TypeBuilder<DeviceVibrationSettings>& type);

    std::vector<DeviceVibrationData> ShootVibratePattern;
    std::vector<DeviceVibrationData> HitVibratePattern;
    std::vector<DeviceVibrationData> LowHpVibratePattern;
};

struct GameTipInfo {
    static void Describe(TypeBuilder<GameTipInfo>& type);

    bool IsNull() const { return LocalizationKey.empty(); }
    bool operator==(const GameTipInfo&) const = default;

    std::string LocalizationKey;
    RangeInt PlayerLevel;
    float ShowDuration = 0;  // s
};

/// The tips of the loading screen.
class GameTipsGdInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<GameTipsGdInfoSection>& type);

    /// A random tip for the level, and one of `exceptTips` only when no other fits; the null tip when none does.
    GameTipInfo GetTip(int playerLevel, std::span<const GameTipInfo> exceptTips = {}) const;

private:
    std::vector<GameTipInfo> _tips;
};

/// The lobby's count of players online.
class OnlineSettings {
public:
    static void Describe(TypeBuilder<OnlineSettings>& type);

    /// Drifts around `PlayersMin` times `PlayersMultMin`, and meets the real count at `PlayersMax`.
    int GetFakePlayersCount(int realPlayers, float serverTime) const;
    void OnValidate() { PlayersMultMin = std::max(PlayersMultMin, 1.0f); }

    uint32_t PlayersMin = 100;
    uint32_t PlayersMax = 1000;
    float PlayersMultMin = 2;
};

}  // namespace gamedata
