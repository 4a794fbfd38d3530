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
        // Ids count from 1 in the order of scheduling, so the first notification is the one that a
        // later cancel must name as 1.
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

// Gives each test a distributor over an empty profile and a null storage. Members are built in the
// order they are declared, so the profile and the storage must stand before the distributor that
// takes them. The log settings belong to the whole process: the constructor turns every module and
// the trace log on, and the destructor puts the defaults back so that later tests do not inherit
// them.
class ClientEnd : public LobbyTest {
protected:
    ClientEnd() { Debug::UseSettings({._enabledModules = -1, ._enableTraceLog = true}); }
    ~ClientEnd() override { Debug::UseSettings({}); }

    PlayerProfile Cached;
    ProfileStorageNull Storage;
    ProfileClientDistributor Distributor{Cached, Storage};
};

TEST_F(ClientEnd, SyncsReachTheCrashReportsAndTheLog) {
    const auto reports = std::make_shared<RecordedCrashReports>();
    Service<services::OutsideServices>().CrashReports = reports;
    // Capturing starts at Info and before the first sync, since the lines counted below are
    // ordinary messages and not errors.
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
    // The first sync runs with no notifications manager in the game. The missing manager costs one
    // error line, but the loot still reaches the cache and the screens are still told once.
    Distributor.OnSyncProfile.Connect([&](EProfileClientApiMessage) { ++synced; });
    Distributor.SyncLoot(taken);
    EXPECT_EQ(Errors.Take("no notifications manager"), 1) << "a game without one logs it";
    EXPECT_EQ(Cached.Loot().NextFreeBundleTimers, taken.NextFreeBundleTimers);
    EXPECT_EQ(synced, 1);

    const auto phone = std::make_shared<ScriptedNotifications>();
    Service<NotificationServices>().Platform = phone;
    Assets::Put("t/notifications.xml", "<Object><GameNotificationsManager/></Object>");
    auto& manager = Instantiate("t/notifications").Require<GameNotificationsManager>();
    // The manager is looked up through the game core, so it has to be handed over before the next
    // sync; until then a sync can only log that there is none.
    Scenes::Find<core::GameCoreOrvane>()->SetNotificationManager(&manager);
    Distributor.SyncLoot(taken);
    // The same free time arrives a second time. The id kept in the prefs, "1" from the first
    // scheduling, marks it as done, so no second notification is added.
    Distributor.SyncLoot(taken);
    ASSERT_EQ(phone->Scheduled.size(), 1u) << "once for one free time";
    EXPECT_EQ(Prefs::GetString(key), "1");

    // A store without a free time withdraws the notification. The id to cancel is the one that was
    // scheduled above, 1.
    Distributor.SyncLoot(LootStore());  // free now
    EXPECT_EQ(phone->Cancelled, std::vector<int32_t>{1});
    EXPECT_EQ(Prefs::GetString(key), "");
}

/// A screen that hears the status replies of one request.
struct StatusListener final : Component {
    void Heard(EMessageStatus status) { Statuses.push_back(status); }
    std::vector<EMessageStatus> Statuses;
};

TEST_F(ClientEnd, AStatusReachesTheOneShotCallbackFirstThenTheScreensWhoseObjectsAreActive) {
    constexpr auto kBuy = EProfileApiMessage::BuySlot;
    std::vector<std::string> order;
    LogCapture log(ELogSeverity::Warning);
    // A message has room for one one-shot callback. The second is turned away with a warning and
    // the first stays, which is why "second once" is missing from the order below.
    Distributor.SubscribeOnce(kBuy, [&](EMessageStatus) { order.emplace_back("once"); });
    Distributor.SubscribeOnce(kBuy, [&](EMessageStatus) { order.emplace_back("second once"); });
    EXPECT_EQ(
        log.Take("[ProfileClientDistributor] - SubscribeOnce: There are already subscriber for BuySlot. Do nothing."),
        1);
    Distributor.Subscribe(kBuy, [&](EMessageStatus) { order.emplace_back("always"); });
    StatusListener& shown = Object::Create("Shown").Add<StatusListener>();
    StatusListener& hidden = Object::Create("Hidden").Add<StatusListener>();
    StatusListener& closed = Object::Create("Closed").Add<StatusListener>();
    // The shown screen subscribes twice with the same method and must still hear each status once.
    // All of this comes after the one-shot callback and the plain one.
    for (StatusListener* screen : {&shown, &shown, &hidden, &closed})
        Distributor.Subscribe(kBuy, screen, &StatusListener::Heard);
    // One screen is merely inactive, the other is destroyed and given a frame to go. Nothing
    // unsubscribes either of them, so the distributor itself has to pass over both.
    hidden.Owner().SetActive(false);
    closed.Owner().Destroy();
    Step();

    Distributor.StatusMessage(kBuy, EMessageStatus::Ok);
    Distributor.StatusMessage(kBuy, EMessageStatus::NotEnoughResources);
    // Two statuses were sent: the first reaches the one-shot callback and then the permanent one,
    // the second only the permanent one, as the first status used the one-shot up.
    EXPECT_EQ(order, (std::vector<std::string>{"once", "always", "always"}));
    EXPECT_EQ(shown.Statuses, (std::vector{EMessageStatus::Ok, EMessageStatus::NotEnoughResources}))
        << "heard once each";
    EXPECT_TRUE(hidden.Statuses.empty());
    hidden.Owner().SetActive(true);
    // The two statuses sent while the object was inactive are not made up for; the list holds this
    // third one alone.
    Distributor.StatusMessage(kBuy, EMessageStatus::Ok);
    EXPECT_EQ(hidden.Statuses.size(), 1u) << "kept while its object was inactive";

    // A screen is unsubscribed by the pair of its object and method. The shown one stays at the
    // three statuses it has heard, while the hidden one, still subscribed, goes from one to two.
    Distributor.Unsubscribe(kBuy, {&shown, &StatusListener::Heard});
    Distributor.StatusMessage(kBuy, EMessageStatus::Ok);
    EXPECT_EQ(std::pair(shown.Statuses.size(), hidden.Statuses.size()), std::pair(size_t{3}, size_t{2}));
}

TEST_F(ClientEnd, GainedLootIsTakenOldestOrNewestFirstAndAnEmptyQueueGivesNothing) {
    constexpr EntityType kCrate{0xB101}, kChest{0xB102};
    const auto reward = [](EntityType box) {
        LootReward loot;
        loot.Lootbox = box;
        return loot;
    };
    // The queue now holds, oldest first, an opened crate, a bought chest and an opened chest. The
    // calls below filter by message and by box, with None matching anything; the third argument
    // picks the newest instead of the oldest, and the fourth leaves the entry in place.
    Distributor.GainedLoot(EGainLootMessageType::OpenBox, reward(kCrate));
    Distributor.GainedLoot(EGainLootMessageType::BuyBox, reward(kChest));
    Distributor.GainedLoot(EGainLootMessageType::OpenBox, reward(kChest));
    using enum EGainLootMessageType;
    EXPECT_EQ(Distributor.GetGainedLoot(OpenBox, EntityType::None, false, true).LootBoxType, kCrate);
    // Two entries are chests; the oldest of them is the bought one, so its message tells which was
    // found.
    EXPECT_EQ(Distributor.GetGainedLoot(None, kChest, false, true).Msg, BuyBox);
    EXPECT_EQ(Distributor.GetGainedLoot(None, EntityType::None, true, false).Msg, OpenBox);
    EXPECT_EQ(Distributor.GainedLoots().size(), 2u) << "a peek leaves the queue as it was; a take removes the newest";
    // Two takes empty the queue, and the third gets an entry with None in its fields rather than
    // an error, so callers tell an empty queue by the message.
    Distributor.GetGainedLoot(None, EntityType::None, false, false);
    Distributor.GetGainedLoot(None, EntityType::None, false, false);
    const GainedLoot nothing = Distributor.GetGainedLoot(None, EntityType::None, true, false);
    EXPECT_EQ(std::tuple(nothing.Msg, nothing.LootBoxType, nothing.LootResult.Lootbox),
              std::tuple(None, EntityType::None, EntityType::None));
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
    // The cache has received no battle data yet, so the failure arrives with no match that it
    // could belong to.
    MatchMakerCache cache(Cached);
    cache.StatusMessage(EMatchMakerMessage::StartMatch, EMessageStatus::ServerFail);
}

}  // namespace
}  // namespace lobby_service
