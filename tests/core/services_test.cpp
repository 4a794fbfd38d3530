/*
 * Tests the services around the game, from systems and their worlds to status lines, item slots,
 * store updates, notifications and bundle downloads. Where work takes frames or time, a test moves
 * on by Step or StepSeconds and takes the errors it expects from Errors. The store, the phone and
 * the push service are scripted types held by shared pointers, so that a test can change them and
 * read them while the manager uses them.
 */
#include <gmock/gmock.h>

#include "core/bundles/bundle_manager.h"
#include "core/bundles/bundles_downloading_data.h"
#include "core/entities/async_systems.h"
#include "core/entities/bootstrapper.h"
#include "core/items/item_storage.h"
#include "core/notifications/notifications_manager.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/scene/instantiate.h"
#include "engine/text/format.h"
#include "support/core/core_test.h"

namespace core {
namespace {

struct Counted {
    int Value = 0;
};

// Counts on the first entity of the world it runs in and then throws, so that a test sees both the
// count and the logged error. Select({}).at(0) itself throws in a world without entities, so an
// entity has to exist before the first step.
struct ServerCounter final : QuarnComponentSystem {
    using Group = Async_SendGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;

    void OnUpdateProfiled() override {
        ++GetComponent<Counted>(World().Select({}).at(0)).Value;
        throw std::runtime_error("after counting");
    }
};

TEST_F(CoreTest, ASystemRunsInItsOwnWorldsAndAddressesThem) {
    ECSBootstrapper::Register<ServerCounter>();
    const SafeEntityManager client = ECSBootstrapper::Create("BattleClient", true, ECS_SystemFeatures::BattleClient);
    const SafeEntityManager server = ECSBootstrapper::Create("BattleServer", false, ECS_SystemFeatures::BattleServer);
    const Entity entity = server.CreateEntity<Counted>();
    // Both worlds give out an equal Entity, so the value alone does not tell the world. A system
    // that wrote to the wrong one would show in the client's count.
    ASSERT_EQ(client.CreateEntity<Counted>(), entity);
    Step(2);
    // Two frames give two errors and a count of 2: a system that throws is run again in the next
    // frame.
    EXPECT_EQ(Errors.Take("after counting"), 2);
    EXPECT_EQ(server.GetComponentData<Counted>(entity).Value, 2);
    EXPECT_EQ(GetComponent<Counted>(entity).Value, 0) << "outside a system, the default world";

    server.World()->Dispose();
    Step();
    EXPECT_FALSE(server.TryGetComponent<Counted>(entity));
    EXPECT_THROW(server.CreateEntity<Counted>(), std::logic_error);
    try {
        (void)server.GetComponentData<Counted>(entity);
        ADD_FAILURE() << "read from a world that is gone";
    } catch (const std::invalid_argument& error) {
        EXPECT_TRUE(std::string_view(error.what()).ends_with(Format(" on entity {0} ()", entity))) << error.what();
    }
}

struct MisorderedCounter final : QuarnComponentSystem {
    using Group = Async_SendGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    // Neighbours are named by strings, so the compiler does not catch a misspelling; CheckOrders
    // has to.
    static SystemOrder Order() { return {.After = {"ServerCountr"}}; }

    void OnUpdateProfiled() override {}
};

TEST_F(CoreTest, AnOrderThatNamesNoSystemIsAnError) {
    ECSBootstrapper::Register<AsyncReceive, ServerCounter>();
    EXPECT_NO_THROW(ECSBootstrapper::CheckOrders());
    ECSBootstrapper::Register<MisorderedCounter>();
    try {
        ECSBootstrapper::CheckOrders();
        FAIL() << "a misspelt neighbour was ignored";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("MisorderedCounter is ordered by ServerCountr"));
    }
}

TEST_F(CoreTest, TheReceiveSystemRunsEveryLiveReceiverEachFrameAndTheSendSystemNone) {
    ECSBootstrapper::Register<AsyncReceive, AsyncSend>();
    EntityWorld& lobby = ECSBootstrapper::Create("Lobby", false, ECS_SystemFeatures::Lobby);
    Signal<>& receivers = lobby.GetExistingSystem<AsyncReceive>()->Receivers();
    // Each callback adds its letter, so the string shows order and count: a, b, c, c in each of
    // the two frames, with neither x nor s.
    std::string ran;
    receivers.Connect([&] { ran += 'a'; });
    receivers.Connect([&] {
        ran += 'b';
        // It throws after adding its letter. The two c that follow in the same frame show that one
        // failing callback does not stop the rest.
        throw std::runtime_error("a receiver failed");
    });
    const auto twice = [&] { ran += 'c'; };
    receivers.Connect(twice);
    receivers.Connect(twice);
    {
        const Trackable gone;
        receivers.Connect(&gone, [&] { ran += 'x'; });
    }
    lobby.GetExistingSystem<AsyncSend>()->Senders().Connect([&] { ran += 's'; });
    Step(2);
    EXPECT_EQ(ran, "abccabcc") << "a receiver whose owner is gone is not pumped";
    EXPECT_EQ(Errors.Take("a receiver failed"), 2);
}

TEST_F(CoreTest, RemovingAReceiverEndsItsFirstConnectionOnly) {
    struct Chain : Trackable {
        int Reads = 0;
        void Read() { ++Reads; }
    };
    ECSBootstrapper::Register<AsyncReceive>();
    EntityWorld& lobby = ECSBootstrapper::Create("Lobby", false, ECS_SystemFeatures::Lobby);
    AsyncCallbacks& receivers = lobby.GetExistingSystem<AsyncReceive>()->Receivers();
    Chain chain;
    receivers.Connect(&chain, &Chain::Read);
    receivers.Connect(&chain, &Chain::Read);
    Step(1);
    EXPECT_EQ(chain.Reads, 2);
    receivers.Disconnect(&chain, &Chain::Read);
    Step(1);
    EXPECT_EQ(chain.Reads, 3) << "one removal leaves the other occurrence";
    receivers.Connect(&chain, &Chain::Read);
    // Two connections stand again here, and the form without a method ends both, so the count
    // stays at 3.
    receivers.Disconnect(&chain);
    Step(1);
    EXPECT_EQ(chain.Reads, 3) << "removing by owner ends every occurrence";
}

TEST_F(CoreTest, TheDeviceTableChoosesTheQuality) {
    PowerGraphicDevicesInfo table;
    // Columns are split by tabs, so the fps stands in the fourth. The row Broken has too few
    // columns, and the row fast differs from Fast by case: its 1 must not replace the 34.
    table.LoadStats("model\t\t\tfps\r\nFast\t\t\t34\r\nSlow\t\t\t26\r\nBroken\t1\r\nfast\t\t\t1");
    // At 34 fps the memory decides: 1801 gives High, 1800 still Medium. At 26 fps even 4000 gives
    // Low. Broken, with no fps to go by, gets Medium at 4000.
    const std::tuple<std::string, int, ERenderQuality> cases[] = {{"Fast", 1801, ERenderQuality::High},
                                                                  {"Fast", 1800, ERenderQuality::Medium},
                                                                  {"Slow", 4000, ERenderQuality::Low},
                                                                  {"Broken", 4000, ERenderQuality::Medium}};
    for (const auto& [model, memory, quality] : cases) {
        Device::Current().Model = model;
        Device::Current().SystemMemorySize = memory;
        EXPECT_EQ(table.GetDeviceRenderQuality(), quality) << model << memory;
    }
}

TEST(StatusLines, AreLocalizedAgainWholeAndShowAMissingKeyAsItIs) {
    // The first entry turns the status into Over; the code is added, and the finished line is
    // looked up once more as a key, which finds the second entry.
    const std::map<std::string, std::string> table{{"Common/Dict/SessionEnded", "Over"},
                                                   {"Over. Code: 3", "The match is over (3)"}};
    // The localizer holds the table by reference, so it has to be reset before the test returns.
    Game::SetLocalizer([&](const std::string& key) { return table.contains(key) ? table.at(key) : key; },
                       [](const std::string&) { return std::optional<std::string>(); });
    std::vector<std::pair<GameNotificationType, std::string>> shown;
    // Declared after shown and so destroyed before it: the connection ends while the vector that
    // the callback writes to still exists.
    const Trackable listener;
    Game::GameLog().Connect(
        &listener, [&](GameNotificationType type, const std::string& line) { shown.emplace_back(type, line); });

    Game::LogError(EMessageStatus::SessionEnded);
    Game::LogInfo(EMessageStatus::Ok);
    Game::SetLocalizer({}, {});

    EXPECT_THAT(shown, testing::ElementsAre(std::pair(GameNotificationType::Error, "The match is over (3)"),
                                            std::pair(GameNotificationType::Info, "Common/Dict/Ok. Code: 0")));
}

TEST(ItemStorages, FillSwapAndEmptyTheirSlots) {
    const Item rifle(EntityType(0x1101), 3), kit(EntityType(0x5002), 1);
    ItemStorage backpack(2);
    std::vector<Item> before;
    // The signal passes what the slot held before the change, not what it holds now.
    backpack.SlotChanged.Connect([&](uint16_t, Item item) { before.push_back(item); });
    EXPECT_TRUE(backpack.TryAdd(rifle) && backpack.TryAdd(kit));
    EXPECT_FALSE(backpack.TryAdd(kit));
    backpack.MergeOrSwapItems(0, 1);
    // Asking for 9 of 1 empties the slot rather than failing; the next call takes 1 of 3 rifles
    // and leaves 2.
    backpack.RemoveItem(0, 9);
    backpack.RemoveItem(1, 1);
    EXPECT_THAT(backpack.Items(), testing::ElementsAre(Item(), Item(rifle.Type(), 2)));
    EXPECT_THAT(before, testing::ElementsAre(Item(), Item(), rifle, kit, kit, rifle));
}

// Allows the flexible update only, and hands out one shared Running request, through which a test
// moves the download on while the manager watches it.
struct ScriptedStore : IUpdateService {
    Task<InfoAnswer> GetInfo() override { co_return InfoAnswer{.Info = {.IsFlexibleUpdateReady = true}}; }
    std::shared_ptr<const Request> Start(UpdateType) override { return Running; }
    Task<std::string> Complete() override { co_return ""; }

    std::shared_ptr<Request> Running = std::make_shared<Request>();
};

TEST_F(CoreTest, AnUpdateNeedsAStoreThatAllowsIt) {
    UpdateManager& updates = *Game::UpdateManager();
    EXPECT_EQ(Await(updates.StartUpdateAndroid(UpdateType::Flexible)), UpdateStatus::Failed);
    EXPECT_EQ(Errors.Take("Unavailable"), 1);

    const auto store = std::make_shared<ScriptedStore>();
    updates.UseService(store);
    EXPECT_EQ(Await(updates.StartUpdateAndroid(UpdateType::Immediate)), UpdateStatus::Canceled);
    // Held rather than awaited, so that the test can change the request between frames. Awaited
    // here, it would wait for a request that nothing completes.
    Task<UpdateStatus> update = updates.StartUpdateAndroid(UpdateType::Flexible);
    store->Running->Download.DownloadProgress = 0.5f;
    Step();
    EXPECT_EQ(updates.UpdateDownloadingProgress.value().DownloadProgress, 0.5f);
    *store->Running = {.IsDone = true, .Status = UpdateStatus::Downloaded};
    EXPECT_EQ(Await(std::move(update)), UpdateStatus::Downloaded);
    // The end of the update clears the progress, which had a value while the download ran.
    EXPECT_FALSE(updates.UpdateDownloadingProgress);
}

struct ScriptedPhone : INotificationPlatform, INotificationObserver {
    void RegisterChannel(const NotificationChannel&) override {}
    void Schedule(GameNotification& notification) override {
        notification.Scheduled = true;
        Scheduled.push_back(notification);
    }
    void Cancel(int32_t) override {}
    void CancelAllScheduled() override { Scheduled.clear(); }
    void Dismiss(int32_t) override {}
    void DismissAllDisplayed() override {}
    std::optional<GameNotification> LastNotification() override { return Tapped; }
    void SetForeground(bool) override {}

    bool OsNotification(const NotificationReport& report) override {
        // While Listening is off the report is refused and not kept; the return value tells the
        // caller so.
        if (Listening) Reports.push_back(report);
        return Listening;
    }
    bool PushNotification(const NotificationReport& report) override { return OsNotification(report); }
    void OpenFromPushNotification(const std::string& id) override { Heard.push_back("opened " + id); }
    void EnableUnistallHandling(const std::string& token) override { Heard.push_back("token " + token); }
    void SetDynamicLink(const std::string& url) override { Heard.push_back("link " + url); }

    std::vector<GameNotification> Scheduled;
    std::optional<GameNotification> Tapped;
    std::vector<NotificationReport> Reports;
    std::vector<std::string> Heard;
    bool Listening = false;
};

TEST_F(CoreTest, AQueuedNotificationIsHandedOverSavedAndHeardWhenTapped) {
    const auto phone = std::make_shared<ScriptedPhone>();
    Service<NotificationServices>() = {.Platform = phone, .Observer = phone};
    Assets::Put("t/n.xml", "<Object><GameNotificationsManager _mode='Queue, ClearAndReschedule'/></Object>");
    auto& manager = Instantiate("t/n").Require<GameNotificationsManager>();
    manager.CreateAndSendNotification("Box", "Ready", DateTime::Now().AddSeconds(3), "", "",
                                      {{NotificationObtainCallBack::open_lootbox, "1"}});
    manager.CreateAndSendNotification("Late", "Too late", DateTime::Now().AddSeconds(1));
    // In Queue mode nothing goes to the phone while the game is on screen; pausing hands the queue
    // over.
    EXPECT_TRUE(phone->Scheduled.empty());
    const auto& pending = manager.PendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_NE(pending[0].Notification.Id, pending[1].Notification.Id) << "made within one tick of the clock";

    Application::SetPaused(true);
    // Only Box, due in 3 seconds, is handed over; Late, due in 1, is left out.
    ASSERT_EQ(phone->Scheduled.size(), 1u);
    EXPECT_EQ(phone->Scheduled[0].BadgeNumber, 1);
    // The tap brings back the id alone, so the data expected below has to come from what the
    // manager kept.
    phone->Tapped = GameNotification{.Id = phone->Scheduled[0].Id};
    // The clock must move before the game resumes: Box was due at 3 seconds, so 63 puts the tap 60
    // seconds after that, the value checked at the end. The tolerance of 1 takes up the time that
    // the test itself runs.
    Time::UseSteppedClock(Time::UtcSeconds() + 63);
    Application::SetPaused(false);
    EXPECT_EQ(manager.NotificationData, (GameNotification::DataMap{{"open_lootbox", "1"}}));

    // Until now the observer refused reports, so one can be recorded only in the frames after
    // this.
    phone->Listening = true;
    Step(3);
    ASSERT_EQ(phone->Reports.size(), 1u);
    const NotificationReport::Message& message = phone->Reports[0].Messages.at(0);
    EXPECT_EQ(std::tie(message.Text, message.MessageType, message.Language),
              std::tuple("Ready", "open_lootbox", "English"));
    EXPECT_NEAR(message.NotificationShowDate, 60, 1);
}

TEST_F(CoreTest, AWaitingNotificationIsKnownByItsTimeAndOneDueSoonIsCancelledDuringPlay) {
    const auto phone = std::make_shared<ScriptedPhone>();
    Service<NotificationServices>() = {.Platform = phone};
    Assets::Put("t/n.xml", "<Object><GameNotificationsManager _mode='Queue, ClearNearestNotify'/></Object>");
    auto& manager = Instantiate("t/n").Require<GameNotificationsManager>();
    const DateTime now = DateTime::Now();
    // Due later than five seconds, so that play does not cancel them while they are asked about.
    manager.ScheduleNotification({.Id = 123, .DeliveryTime = now.AddSeconds(60)});
    // The id is found whatever the time, so Existing is 123 in both of the first two rows. The
    // time matches when it is less than five seconds off, so 4.9 passes and 5 does not. An id that
    // matches nothing pending gives -1.
    const struct {
        std::string_view Id;
        double SecondsBefore;  // the time asked about, before the one it is due at
        bool IsActual;
        int32_t Existing;
    } asked[] = {{"123", 4.9, true, 123},
                 {"123", 5, false, 123},
                 {"abc", 0, false, -1},
                 {"", 0, false, -1},
                 {"124", 0, false, -1}};
    for (const auto& each : asked) {
        int32_t existing = 0;
        EXPECT_EQ(manager.IsActualNotifyByTime(each.Id, now.AddSeconds(60 - each.SecondsBefore), existing),
                  each.IsActual)
            << each.Id << " " << each.SecondsBefore;
        EXPECT_EQ(existing, each.Existing) << each.Id;
    }

    // One frame of play drops the notification due in 4 seconds and leaves the one due in 6, as
    // the limit is five.
    manager.ScheduleNotification({.Id = 1, .DeliveryTime = now.AddSeconds(4)});
    manager.ScheduleNotification({.Id = 2, .DeliveryTime = now.AddSeconds(6)});
    Step();
    std::vector<std::optional<int32_t>> ids;
    for (const auto& entry : manager.PendingNotifications()) ids.push_back(entry.Notification.Id);
    EXPECT_THAT(ids, testing::ElementsAre(123, 2));
    EXPECT_TRUE(phone->Scheduled.empty()) << "queued ones wait for the game to leave the screen";
}

struct ScriptedPush : IPushService {
    Task<std::string> CheckDependencies() override { co_return ""; }
    void SetUserProperty(const std::string&, const std::string&) override {}
};

TEST_F(CoreTest, APushMessageReachesTheLobbyAndAnalytics) {
    const auto phone = std::make_shared<ScriptedPhone>();
    const auto push = std::make_shared<ScriptedPush>();
    phone->Listening = true;
    Service<NotificationServices>() = {.Push = push, .Observer = phone};
    auto& manager = Object::Create("Notifications").Add<GameNotificationsManager>();
    // These frames let the manager start up before the service's signals are sent.
    Step(2);

    push->TokenReceived("abc");
    push->DynamicLinkReceived("game://play");
    // Of the two data entries only open_quests is kept, and its key also becomes the type of the
    // report.
    push->MessageReceived({.Id = "7", .OpenedTheGame = true, .Data = {{"open_quests", "1"}, {"other", "2"}}});
    EXPECT_THAT(phone->Heard, testing::ElementsAre("token abc", "link game://play", "opened 7"));
    EXPECT_EQ(manager.NotificationData, (GameNotification::DataMap{{"open_quests", "1"}}));
    EXPECT_EQ(phone->Reports.at(0).Messages.at(0).MessageType, "open_quests");
}

TEST(NotificationFiles, ReadBackWholeOrNotAtAll) {
    const std::vector<GameNotification> saved{
        {.Id = 7, .Body = std::string(200, 'x'), .Data = {{"a", "b"}}, .DeliveryTime = DateTime::UnixEpoch()}};
    const Bytes file = EncodeNotifications(saved);
    // Reading back what was just written would not notice a change made to both directions, so the
    // first bytes of the layout are fixed here. Changing them could leave files saved earlier
    // unreadable.
    EXPECT_THAT(std::span(file).first(13), testing::ElementsAre(0, 1, 0, 0, 0, 1, 7, 0, 0, 0, 0, 0xC8, 1));
    EXPECT_EQ(DecodeNotifications(file), saved);
    // Each shorter cut of the file, from no bytes to all but one, has to give an empty list rather
    // than some of the entries.
    for (size_t size = 0; size < file.size(); ++size)
        EXPECT_TRUE(DecodeNotifications(std::span(file).first(size)).empty());
}

// An installed game has every bundle already: nothing is fetched, the warning says so, and the closure is mounted.
TEST_F(CoreTest, DownloadingBundlesThatAreThereWarnsAndMountsThem) {
    for (const BundleManager::Names& bundles : {BundleManager::Names{"icons"}, BundleManager::Names{}}) {
        const LogCapture warnings(ELogSeverity::Warning);
        float reported = 0;
        Await(BundleManager::DownloadBundles(bundles, [&](float share) { reported = share; }));
        EXPECT_THAT(warnings.Lines(), testing::Contains(testing::HasSubstr("no bundles for download")));
        EXPECT_EQ(reported, 1);
        EXPECT_TRUE(BundleManager::IsBundlesMounted(bundles));
    }
    // Neither list above names android, yet it is mounted with them; names are compared by case.
    EXPECT_TRUE(BundleManager::IsBundlesMounted({"android"}));
    EXPECT_FALSE(BundleManager::IsBundlesMounted({"Android"}));
}

// Long enough to outlast the steps of the test, so the download is still running at each check.
Task<> AMinuteLongDownload() {
    co_await Delay(60);
}

// The speed is the gain over the last second or more; a new download's first sample measures from its own start, where
// the previous download's last sample would make it negative.
TEST_F(CoreTest, ADownloadsSpeedIsItsGainOverTheLastSecondEvenRightAfterAnother) {
    BundlesDownloadingData download;
    download.FullDownloadSize = 1'000'000;
    download.SetDownloadTask(AMinuteLongDownload());
    StepSeconds(1.5);
    download.SetDownloadProgress(0.5f);
    // The speed is the gain itself, not divided by the 1.5 seconds: half of 1'000'000 is 500'000.
    EXPECT_EQ(download.DownloadSpeed(), 500'000);
    download.SetDownloadProgress(0.9f);
    EXPECT_EQ(download.DownloadSpeed(), 500'000) << "within the second, no new sample";
    EXPECT_EQ(download.DownloadedSize(), 900'000);

    download.SetDownloadTask(AMinuteLongDownload());
    EXPECT_EQ(download.DownloadSpeed(), 0);
    StepSeconds(1.5);
    download.SetDownloadProgress(0.2f);
    // Measured from 0, a share of 0.2 gives 200'000; from the last sample at 0.5 it would be
    // -300'000.
    EXPECT_EQ(download.DownloadSpeed(), 200'000);

    // A download's handler hears the same share every frame while a pack stalls; the last speed stands.
    const auto report = download.ChangedProgressStore();
    StepSeconds(1.5);
    // An unchanged share takes no sample, though more than a second has passed. If it did, the
    // speed would fall to 0 and the 0.6 sent straight after would come too soon for a sample; as
    // it is, 0.6 less 0.2 gives 400'000.
    report(0.2f);
    EXPECT_EQ(download.DownloadSpeed(), 200'000);
    report(0.6f);
    EXPECT_EQ(download.DownloadSpeed(), 400'000);
    EXPECT_EQ(download.DownloadProgress(), 0.6f);
}

}  // namespace
}  // namespace core
