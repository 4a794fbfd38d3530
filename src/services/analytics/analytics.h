#pragma once

// The one way to report what the player does. No report throws, and while the service has no address none is built.
// An operation that takes a package fills in its common sections (Tech, Application, Network, Connection and, unless
// it says otherwise, User and UserProgress); the caller fills the rest.

#include "gamedata/economy/price.h"
#include "gamedata/rewards/battle_score_types.h"
#include "gamedata/rewards/quest_kinds.h"
#include "gamedata/weapons/weapon_item.h"
#include "services/analytics/fps_collector.h"
#include "services/analytics/model/battle_packages.h"
#include "services/analytics/model/economy_packages.h"
#include "services/analytics/model/progress_packages.h"
#include "services/analytics/model/session_packages.h"
#include "services/outside/login_result.h"

namespace services {
class IGameDataProvider;
}

namespace services::Analytics {

inline constexpr uint8_t ProtocolVersion = 6;

// Who is reporting. The lobby's and the battle's messages carry these too.

/// Made of the device identifier, which is a guest's account key: never log it.
std::string InstallId();
std::string SessionKey();
Guid SessionKeyGuid();
std::string AppVersion();
std::string AppKey();
std::string ContractKey();
std::string AdvertisingId();
std::string Idfv();

void SetGameDataProvider(IGameDataProvider* provider);
void SetSendTimeout(int seconds);
void SetHarrowlogAnalyticsHost(std::string newHost);
std::string GetHarrowlogAnalyticsHost();
/// Whether reports go anywhere; ask before gathering a costly one.
bool IsEnabled();

/// A milestone of loading. Only a step above all earlier ones is sent.
void Preload(int step);
/// Once a run.
void UserProgressSlice();
void WeaponUpdate(const WeaponItem& weapon, WeaponData oldWeaponData);
void LoginSocial(SocialNetwork network, const LoginResult& loginResult);
/// "os_notification" and "push_notification". False while there is no game-data provider, and nothing is sent: the
/// caller keeps the package and offers it again.
bool OsNotification(report::OsNotificationPackage package);
bool PushNotification(report::OsNotificationPackage package);
void BattleTry(report::BattleTryPackage::GameModeStruct gameMode, std::string battleKind, uint32_t battleNum,
               std::string address, std::string battleKey);
/// "fps_battle": a battle's three frame-rate channels.
void BattleFps(report::OptionalText battleKey, report::OptionalText map, const FpsCollector::FPSAnalize& main,
               const FpsCollector::FPSAnalize& scope, const FpsCollector::FPSAnalize& third);
/// "fps_lobby": the main channel of one lobby place.
void LobbyFps(report::OptionalText place, const FpsCollector::FPSAnalize& main);

enum class EAdsState : int32_t { Failed, Skipped, Finished };

namespace Ad {
enum class EAdsPlacement : int32_t { RefillPve = 1, RefillPvp, CoinsPve, CoinsPvp };
void Ads(Guid adsId, report::OptionalText battleKind, int64_t battleNum, int battleIdent, EAdsPlacement adsPlace,
         EAdsState adsState, std::optional<Guid> battleKey = {});
}  // namespace Ad

namespace Contract {
void Step(BattleScoreTypeId conditionDone, EQuestGroup group, uint8_t index);
void Stop(std::vector<report::Contract::RewardStruct> reward, EQuestGroup group, uint8_t index);
// The application's key and versions are taken and not used by the operations that take them: those events carry
// the integration's own application and technical sections.
void ConditionCompleted(report::ContractConditionCompletedPackage package, Guid appKey, const std::string& appVersion,
                        uint16_t gdVersion);
void Delivered(report::ContractDeliveredPackage package, Guid appKey, const std::string& appVersion,
               uint16_t gdVersion);
// The service has no such event.
inline void Reset(const report::ContractsResetPackage& /*package*/, Guid /*appKey*/, const std::string& /*appVersion*/,
                  uint16_t /*gdVersion*/) {}
}  // namespace Contract

namespace Ingame {
/// None when the list could not be made; then the purchase is not reported.
using Items = std::optional<std::vector<report::PurchaseInGame::Received_PurchaseDetails>>;

void PurchaseIngame(std::string purchaseId, Price price, Items items, report::OptionalText battleKey = {});
std::string GetSubcategory(EntityType entityType);

namespace PurchaseDetails {
Items Get(EntityType entityType, float amount);
Items Get(const std::string& item, float amount);
Items GetUpgradeItem(EntityType entityType, std::string partName, int partId, int level, float amount);
inline Items BuySlot(float amount) {
    return Get("BuySlot", amount);
}
inline Items ResetDailyQuests(float amount) {
    return Get("ResetDailyQuests", amount);
}
inline Items ForceRespawn(float amount) {
    return Get("ForceRespawn", amount);
}
inline Items LootBox(float amount) {
    return Get("LootBox", amount);
}
inline Items UnlockLootBox(float amount) {
    return Get("UnlockLootBox", amount);
}
}  // namespace PurchaseDetails
}  // namespace Ingame

namespace Lootbox {
void Receive(report::LootboxReceivePackage package, Guid lootboxKey, const std::string& appVersion, uint16_t gdVersion);
void Open(report::LootboxOpenPackage package, Guid appKey, const std::string& appVersion, uint16_t gdVersion);
// The service has no such events.
inline void BuySlot(const report::LootboxBuySlotPackage& /*package*/, Guid /*appKey*/,
                    const std::string& /*appVersion*/, uint16_t /*gdVersion*/) {}
inline void Buy(const report::LootboxBuyPackage& /*package*/, Guid /*appKey*/, const std::string& /*appVersion*/,
                uint16_t /*gdVersion*/) {}
}  // namespace Lootbox

/// Reported wherever the battle or the profile service runs, about a player who may not be this program's.
namespace ServerOnly {
/// A player's battle set up: the integration adds only the event's date to `techSection`, the connection and, where
/// `appVersion` is empty, the application's own version.
void BattleStart(DateTime startTime, const std::string& appVersion, uint16_t gdVersion,
                 report::Common::UserSection userSection, report::Common::UserProgressSection userProgress,
                 report::Common::GameModeStruct gameMode, report::Common::TechSection techSection,
                 report::BattleStart::IdentifiersSection identifiers, std::string battleKind, uint32_t battleNum);
/// A player's end of battle: the integration adds only Tech under `appKey`, Network, Connection, and the game
/// section's type and finish date.
void BattleFinish(Guid appKey, report::Common::UserSection userSection, report::Common::GameModeStruct gameMode,
                  report::BattleFinishPackage::IdentifiersSection identifiers,
                  report::BattleFinish::ResourcesStruct resources, report::Common::UserProgressSection userProgress,
                  report::BattleFinish::GameStats stats, report::BattleFinishPackage::StatisticsSection statistics,
                  report::BattleFinishPackage::AchievementsSection achievements,
                  report::BattleFinishPackage::OfflineRestrictionSection offlineRest,
                  report::Common::ApplicationSection applicationSection, std::string battleStatus,
                  std::string finishStatus, std::string battleKind, int32_t battleNum, int32_t battleIdent,
                  DateTime battleStartTime);
/// Adds only Tech.
void BattleStats(report::BattleStatsPackage stats, Guid firstPlayerAppKey);
void BattleAchievements(report::BattleAchievementsPackage package, Guid contextAnalyticsAppKey,
                        const std::string& contextAnalyticsAppVersion, uint16_t contextAnalyticsGdVersion);
}  // namespace ServerOnly

namespace UI {
void Lobby();
// The service has no such events.
inline void WindowOpen(std::string_view /*screenName*/) {}
inline void Action(std::string_view /*buttonName*/) {}
}  // namespace UI

namespace User {
void Progress(report::UserProgressPackage package, Guid appKey, const std::string& appVersion, uint16_t gdVersion);
}

enum class FPSState : int32_t { None, Battle, Lobby };
enum class FPSCollector : int32_t { Main, Scope, Third };

/// One frame-rate sample a second, reported for each battle and for each minute or window of the lobby.
namespace FPS {
bool IsActive();
/// Call it every frame.
void Collect(int fps);
void SwitchCollector(FPSCollector collector);
/// `place` is the lobby's window, or the battle's key.
void SetCollectState(FPSState state, const std::string& place = {}, const std::string& map = {});
void SendFps();
}  // namespace FPS

}  // namespace services::Analytics
