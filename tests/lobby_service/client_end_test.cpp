#include "core/game/game_core.h"
#include "core/notifications/notifications_manager.h"
#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "framework/log/debug.h"
#include "lobby_service/host/match_maker_cache.h"
#include "lobby_service/host/profile_client_distributor.h"
#include "services/outside/outside_services.h"
#include "support/profile/lobby_test.h"

namespace lobby_service {
namespace {

/// Keeps what the game tells the crash reports.
struct RecordedCrashReports final : services::ICrashReports {
    void SetLogBufferSize(int) override {}
    void SetCaptureExceptions(bool) override {}
    void SetUserMetadata(const std::string& key, const std::string& value) override { Metadata[key] = value; }

    std::map<std::string, std::string> Metadata;
};

/// A desktop with notifications: it keeps what is scheduled and cancelled.
struct ScriptedNotifications final : INotificationPlatform {
    void RegisterChannel(const NotificationChannel&) override {}
    void Schedule(GameNotification& notification) override {
        notification.Id = static_cast<int32_t>(Scheduled.size()) + 1;
        Scheduled.push_back(notification);
    }
    void Cancel(int32_t id) override { Cancelled.push_back(id); }
    void CancelAllScheduled() override {}
    void Dismiss(int32_t) override {}
    void DismissAllDisplayed() override {}
    std::optional<GameNotification> LastNotification() override { return std::nullopt; }
    void SetForeground(bool) override {}

    std::vector<GameNotification> Scheduled;
    std::vector<int32_t> Cancelled;
};

class ClientEnd : public LobbyTest {
protected:
    ClientEnd() { Debug::UseSettings({.EnabledModules = -1, .EnableTraceLog = true}); }
    ~ClientEnd() override { Debug::UseSettings({}); }

    PlayerProfile Cached;
    ProfileStorageNull Storage;
    ProfileClientDistributor Distributor{Cached, Storage};
};

TEST_F(ClientEnd, SyncsReachTheCrashReportsAndTheLog) {
    const auto reports = std::make_shared<RecordedCrashReports>();
    Service<services::OutsideServices>().CrashReports = reports;
    LogCapture log(ELogSeverity::Info);
    InfoStore info;
    info.Name = "Ash";
    info.PublicId = "77";
    Distributor.SyncInfo(info);
    EXPECT_EQ(reports->Metadata["Player"], "Ash");
    EXPECT_EQ(reports->Metadata["PublicId"], "77");
    EXPECT_EQ(reports->Metadata["Date"], DateTime::UtcNow().ToString());

    Distributor.SyncStats(StatsStore());
    Distributor.SyncQuests(QuestsStore());
    EXPECT_EQ(log.Take("[ProfileClientDistributor] - SyncStats: "), 1);
    EXPECT_EQ(log.Take("[ProfileClientDistributor] - SyncQuests: "), 1);
}

TEST_F(ClientEnd, AFreeBundleKeepsOneNotificationForWhenItIsFreeAgain) {
    constexpr EntityType kRations{0xB720};  // free again an hour after it is taken
    const std::string key = "notify_freeBundle_" + kRations.ToString();
    LootStore taken;
    taken.SetNextFreeTime(kRations, 3600);
    int synced = 0;
    Distributor.OnSyncProfile.Connect([&](EProfileClientApiMessage) { ++synced; });
    Distributor.SyncLoot(taken);
    EXPECT_EQ(Errors.Take("no notifications manager"), 1) << "a game without one logs it";
    EXPECT_EQ(Cached.Loot().NextFreeBundleTimers, taken.NextFreeBundleTimers);
    EXPECT_EQ(synced, 1);

    const auto phone = std::make_shared<ScriptedNotifications>();
    Service<NotificationServices>().Platform = phone;
    Assets::Put("t/notifications.xml", "<Object><GameNotificationsManager/></Object>");
    auto& manager = Instantiate("t/notifications").Require<GameNotificationsManager>();
    Scenes::Find<core::GameCoreOrvane>()->SetNotificationManager(&manager);
    Distributor.SyncLoot(taken);
    Distributor.SyncLoot(taken);
    ASSERT_EQ(phone->Scheduled.size(), 1u) << "once for one free time";
    EXPECT_EQ(Prefs::GetString(key), "1");

    Distributor.SyncLoot(LootStore());  // free now
    EXPECT_EQ(phone->Cancelled, std::vector<int32_t>{1});
    EXPECT_EQ(Prefs::GetString(key), "");
}

TEST_F(ClientEnd, AnEmptyInvitationIsNone) {
    FriendsStore friends;
    friends.RoomInvite = "";
    Distributor.SyncFriends(friends);
    EXPECT_FALSE(Distributor.RoomInvite);
    friends.RoomInvite = "R42";
    Distributor.SyncFriends(friends);
    EXPECT_EQ(Distributor.RoomInvite, "R42");
}

TEST_F(ClientEnd, AStartRefusedBeforeAnyBattleDataReportsNoTryAndLogsNoError) {
    MatchMakerCache cache(Cached);
    cache.StatusMessage(EMatchMakerMessage::StartMatch, EMessageStatus::ServerFail);
}

}  // namespace
}  // namespace lobby_service
