/*
 * Exercises the reporting services from their public calls down to the bytes that reach an HTTP
 * listener on loopback. A test on the Reports fixture points the analytics or metrics address at
 * its own listener, starts the services where it needs them, makes reporting calls, waits in real
 * time for the posts, then unpacks and compares the bodies. Bodies are collected on server threads
 * behind a mutex, while frames and clocks are stepped by the test itself. Analytics state such as
 * the game-data provider and the session is global, so a test that installs a local provider has
 * to mind the order in which it is swapped. Adverts, attribution and sign-in are driven through
 * small scripted services instead of the network.
 */
#include "services/analytics/reporting.h"

#include <mutex>
#include <set>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "engine/input/input.h"
#include "engine/platform/deployment.h"
#include "engine/platform/folders.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "gamedata/runtime/environment.h"
#include "services/analytics/analytics.h"
#include "services/analytics/fps_collector.h"
#include "services/analytics/harrowlog_integration.h"
#include "services/analytics/model/record_json.h"
#include "services/analytics/unsent_events.h"
#include "services/metrics/stovelog.h"
#include "services/metrics/stovelog_integration.h"
#include "services/outside/apps_flyer_integration.h"
#include "services/outside/auth.h"
#include "services/outside/iron_source_ads.h"
#include "services/register_types.h"
#include "support/core/core_test.h"
#include "support/services/empty_game.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// A real listener on loopback that keeps the bodies it accepts.
class Collector {
public:
    // The port is bound before the thread starts, so Address is complete as soon as the
    // constructor returns. The wait until the server runs matters for the destructor too: stop()
    // acts on a running server, and the thread could not be joined if listening began after it.
    Collector() {
        // Runs on the server's own threads, hence the lock around the list of bodies.
        const auto take = [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(_mutex);
            response.status = Down ? 503 : 200;
            // A refused body is dropped, so Bodies() counts what was accepted and a report that is
            // sent again later is not seen twice.
            if (!Down) _bodies.push_back(request.body);
        };
        // Analytics posts and metrics puts land in the same list. One request per connection keeps
        // an idle client from holding a server thread when the listener is stopped.
        _server.Post("/event/receive.v2", take).Put("/monitor/receive", take).set_keep_alive_max_count(1);
        Address = "http://127.0.0.1:" + std::to_string(_server.bind_to_any_port("127.0.0.1"));
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    // Ends listen_after_bind(), which lets the thread finish; the join itself happens when _thread
    // is destroyed.
    ~Collector() { _server.stop(); }

    // Returns a copy made under the lock, since posts may still be arriving while the caller
    // reads.
    std::vector<std::string> Bodies() {
        const std::scoped_lock lock(_mutex);
        return _bodies;
    }

    std::string Address;
    // Atomic because the test flips it while server threads read it. While true, requests are
    // answered with 503.
    std::atomic<bool> Down = false;

private:
    httplib::Server _server;
    std::mutex _mutex;
    std::vector<std::string> _bodies;
    // Declared last so that it is destroyed, and thereby joined, first: the server, mutex and
    // bodies it works with must outlive it.
    std::jthread _thread;
};

// Unpacks one analytics post: six fixed bytes, a four-byte length, then a gzip stream holding the
// envelope's JSON. The body is taken by value because zlib wants a mutable input pointer.
Json EnvelopeOf(std::string body) {
    // The explicit count of 6 is needed as the literal contains zero bytes; without it the string
    // would end after the first byte.
    EXPECT_EQ(body.substr(0, 6), std::string("\1\0\2\0\0\0", 6));
    int32_t length = 0;
    // Copied bytewise because offset 6 is not aligned for an int32_t. The value is read in the
    // host's byte order.
    std::memcpy(&length, body.data() + 6, sizeof length);
    // The length covers the compressed part alone: a body of 110 bytes must carry 100, the other
    // 10 being the header and the length itself.
    EXPECT_EQ(length, std::ssize(body) - 10);
    // Room for 65536 inflated bytes. A longer envelope would not reach Z_STREAM_END below and the
    // check there would fail.
    std::string text(1 << 16, '\0');
    z_stream stream{.next_in = reinterpret_cast<Bytef*>(body.data() + 10),
                    .avail_in = static_cast<uInt>(length),
                    .next_out = reinterpret_cast<Bytef*>(text.data()),
                    .avail_out = static_cast<uInt>(text.size())};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer rather than its own
    // format.
    inflateInit2(&stream, MAX_WBITS + 16);
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    inflateEnd(&stream);
    // The buffer is longer than the text, so it is cut to what was inflated; the zero bytes behind
    // it would make the parser fail. Json keeps the order of keys, which is why tests can compare
    // dumps.
    return Json::parse(text.substr(0, stream.total_out));
}

// Fixture for what goes out over HTTP. GoogleTest builds it anew for each test, so a test begins
// with its own port and an empty list of bodies.
class Reports : public CoreTest {
protected:
    // Types are registered before the component is created, and the provider is in place before
    // the two frames run. Starting up produces two reports by itself, install_client and hardware,
    // which the counts given to EventsAfter() have to include. Set ANALYTICS_URL beforehand if
    // reports are to be delivered.
    void StartServices() {
        services::RegisterTypes(TypeRegistry::Current());
        Object::Create("Analytics").Add<HarrowlogIntegration>();
        Analytics::SetGameDataProvider(&TheGame);
        Step(2);
    }
    /// Sorted, since posts overtake each other.
    std::vector<std::string> EventsAfter(size_t count) {
        // Waits for at least count bodies in real time, as they come from other threads. EXPECT is
        // used since ASSERT cannot leave a function that returns a value; after a timeout the
        // names received so far are returned, and the caller's comparison shows what is missing.
        EXPECT_TRUE(WaitReallyUntil([&] { return Listener.Bodies().size() >= count; }));
        std::vector<std::string> names;
        for (const std::string& body : Listener.Bodies()) names.push_back(EnvelopeOf(body)["event"]);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The file that holds undelivered reports, one per line. Tests watch it appear and vanish to
    // follow the state of delivery.
    static std::string CacheFile() { return Files::Combine(Folders::Save(), "harrowlog"); }

    Collector Listener;
    EmptyGame TheGame;
};

TEST_F(Reports, ArriveInTheWireFormWithoutTheirKeysReachingTheLog) {
    Deployment::Set("ANALYTICS_URL", Listener.Address);
    // Captures from the lowest severity up, so that an id written even in a trace line would be
    // found by the check at the end.
    LogCapture log(ELogSeverity::Trace);
    Analytics::Preload(0);  // before there is anything to send it
    EXPECT_EQ(Errors.Take("Cannot send analytic event, instance of HarrowlogIntegration is not initialized"), 1);
    StartServices();
    Analytics::Preload(0);
    EXPECT_THAT(EventsAfter(2), ElementsAre("hardware", "install_client")) << "a step is reported once, sent or not";
    Analytics::Ingame::PurchaseIngame("game_respawn", {ECurrency::MoneyHard, 5},
                                      Analytics::Ingame::PurchaseDetails::ForceRespawn(1));
    // The first two reports were already waited for, so the third body, and thus the last in the
    // list, must be the purchase.
    EventsAfter(3);

    Json envelope = EnvelopeOf(Listener.Bodies().back());
    // JSON is nested as text: the envelope's request is a string that holds the records, and each
    // record's Data is again a string of JSON. Both levels have to be parsed separately.
    const Json records = Json::parse(envelope["request"].get<std::string>())["Records"];
    // The date differs from run to run and the request is checked on its own, so both are blanked
    // before the exact comparison. The records have to be read before this line.
    envelope["request"] = envelope["eventDate"] = "";
    EXPECT_EQ(envelope.dump(), R"({"event":"purchase_ingame","eventDate":"","db":"1","version":"6","compress":"1",)"
                               R"("appkey":"C3A95F12-6B4E-4D08-9F27-E1B05D8C64A3","request":""})");
    // The first record is the report itself and has no Subevent; records after it repeat its lists
    // and are named after them.
    EXPECT_TRUE(records[0]["Subevent"].is_null());
    EXPECT_THAT(records[0]["Data"].get<std::string>(),
                HasSubstr(R"("Spent":{"Currency":"MoneyHard","Amount":5.0},"Received":[{"PurchaseKey":")"));
    EXPECT_THAT(records[0]["Data"].get<std::string>(), HasSubstr(Analytics::InstallId()));
    EXPECT_EQ(records[1]["Subevent"], "Received");
    EXPECT_THAT(records[1]["Data"].get<std::string>(),
                HasSubstr(R"("Category":null,"Subcategory":null,"EntityId":"ForceRespawn")"));
    // The same id was just found in the data that was sent, so its absence here shows that the log
    // masks it and not that it was missing.
    EXPECT_EQ(log.Take(Analytics::InstallId()), 0);
    EXPECT_EQ(log.Take(R"("InstallId":"***")"), 1);
}

TEST_F(Reports, OfEveryKindAreWellFormedAndRepeatTheirListsInOrder) {
    using namespace Analytics;
    Deployment::Set("ANALYTICS_URL", Listener.Address);
    StartServices();
    const WeaponItem rifle(EntityType(0x1101), WeaponData::FromRaw(0x23), false);  // body 3, scope 2
    const report::Lootbox::Reward reward({}, {}, {}, {}, rifle.Type(), 1);
    const LoginResult login{.UserId = "42", .Name = "Ann"};

    UI::Lobby();
    UserProgressSlice();
    User::Progress({.Rewards = {reward}}, {}, "", 0);
    // The raw values 0x23 and 0x13 share the low digit, body 3, and differ in the high one, scope
    // 2 against 1. So the scope alone is expected as the updated part, with level id 32, which is
    // 0x20: the rifle's scope digit in its place.
    WeaponUpdate(rifle, WeaponData::FromRaw(0x13));
    EquipmentUpdate(EntityType(0x3000), 2, {});
    LoginSocial(SocialNetwork::FB, login);
    LoginPlatform(Platform::GameCenter, login);
    BabyStep(1, "first", false);
    UIPlaces("Shop");
    UIAction("Buy");
    CustomEvent("custom", {});
    BattleTry({}, "pvp", 1, "", "");
    // 1000 seconds after the epoch, expected further down as 1000000 because battle dates go out
    // in milliseconds.
    const DateTime start = DateTime::UnixEpoch().AddSeconds(1000);
    ServerOnly::BattleStart(start, "", 7, {}, {.UserLevel = 4}, {.GameMode = "Duel"}, {.Version = 5}, {}, "pvp", 2);
    ServerOnly::BattleFinish({}, {}, {.BattleType = "online"}, {}, {}, {}, {}, {}, {}, {}, {.Version = "1.2.3"}, "Win",
                             "success", "pvp", 3, 9, start);
    // Two players with one reward apiece, to show that the rewards of both end up in a single
    // list.
    ServerOnly::BattleStats({.Battle = {{{.Rewards = {reward}}, {.Rewards = {reward}}}}}, {});
    ServerOnly::BattleAchievements({}, {}, "", 0);
    Contract::Stop({{.Amount = 5}}, EQuestGroup::Hotel, 0);
    ContractTaken({});
    Contract::ConditionCompleted({}, {}, "", 0);
    Contract::Delivered({}, {}, "", 0);
    Lootbox::Receive({}, {}, "", 0);
    Lootbox::Open({}, {}, "", 0);
    PerkReset({});
    Ad::Ads({}, {}, 0, 0, Ad::EAdsPlacement::RefillPve, EAdsState::Skipped);
    // One notification that was clicked. The same package goes through both calls below, and true
    // means that it was taken for sending.
    const report::OsNotificationPackage seen{.Notification = {{{.MessageId = "7", .NotificationClick = true}}}};
    EXPECT_TRUE(OsNotification(seen));
    EXPECT_TRUE(PushNotification(seen));

    // Maps an event to the Subevent names of its records, in the order sent and joined by spaces.
    // An empty text means that the report has no list records.
    const std::map<std::string, std::string> expected{
        {"install_client", ""},
        {"hardware", ""},
        {"lobby", ""},
        {"user_progress_slice", "Lootboxes Contracts Weapons Equipments Perks"},
        {"user_progress", "Rewards"},
        {"weapon_update", ""},
        {"equipment_update", ""},
        {"login_social", ""},
        {"login_platform", ""},
        {"baby_step", ""},
        {"action_ui_places", ""},
        {"action_ui_actions", ""},
        {"custom_event", ""},
        {"battle_try", ""},
        {"battle_start", ""},
        {"battle_finish", ""},
        {"battle_stats", "Players Rewards"},
        {"battle_achievements", "Rewards"},
        {"contract", ""},
        {"contract_taken", "Contracts"},
        {"contract_condition_completed", "Conditions"},
        {"contract_delivered", "Contracts Rewards"},
        {"lootbox_receive", "Lootboxes"},
        {"lootbox_open", "Rewards Lootboxes"},
        {"reset_perks", "Perks"},
        {"ads", ""},
        {"os_notification", "Messages"},
        {"push_notification", "Messages"}};
    // Each kind is reported once here, the two start-up reports included, so the size of the table
    // is also the number of bodies to wait for.
    EventsAfter(expected.size());
    std::map<std::string, std::string> lists;
    // For an event, index 0 is the report itself and index n its n-th list, in the order named in
    // the table above.
    std::map<std::string, std::vector<Json>> data;
    for (const std::string& body : Listener.Bodies()) {
        const Json envelope = EnvelopeOf(body);
        const Json wrapper = Json::parse(envelope["request"].get<std::string>());
        std::vector<std::string> names;
        for (const Json& record : wrapper["Records"]) {
            data[envelope["event"]].push_back(Json::parse(record["Data"].get<std::string>()));
            if (!record["Subevent"].is_null()) names.push_back(record["Subevent"]);
        }
        lists[envelope["event"]] = Join(" ", names);
    }
    // Comparing whole maps catches a kind that is missing as well as one that is unexpected. It
    // has to be an ASSERT: the lines below index into data and would read from empty vectors.
    ASSERT_EQ(lists, expected);
    EXPECT_THAT(data["lobby"][0]["Session"].dump(), HasSubstr(R"("IsInstall":true,"Login":true,"Launch":true)"));
    EXPECT_THAT(data["weapon_update"][0].dump(),
                HasSubstr(R"("PartUpdated":"scope","PartUpdateId":1,"PartUpdateLevelId":32)"));
    // A one-word name fills both the first and the last name, and goes out encoded rather than as
    // Ann.
    EXPECT_EQ(data["login_social"][0]["UserData"].dump(), R"({"FirstName":"QW5u","LastName":"QW5u"})");
    EXPECT_EQ(data["battle_stats"][2].size(), 2u) << "the rewards of all players, in one list";
    // The battle's own events are made of what their sender gives, one argument a field.
    const Json& started = data["battle_start"][0];
    // A battle start takes the application version from the running program and the 7 from its
    // argument, while a battle finish reports the version it was handed, 1.2.3.
    EXPECT_EQ(started["Application"].dump(), R"({"Version":")" + AppVersion() + R"(","VersionGD":"7"})");
    EXPECT_EQ(started["Tech"]["Version"], 5);
    // The event's own date is in seconds, unlike the battle dates, with 5 seconds of tolerance for
    // a slow run.
    EXPECT_NEAR(started["Tech"]["EventDate"].get<double>(), Time::UtcSeconds(), 5);
    EXPECT_THAT(started["Game"].dump(),
                StartsWith(R"({"BattleStartDate":1000000,"GameMode":{"BattleType":null,"GameMode":"Duel")"));
    EXPECT_THAT(started["Game"].dump(), EndsWith(R"("BattleKind":"pvp","BattleNum":2})"));
    EXPECT_EQ(started["UserProgress"]["UserLevel"], 4);
    const Json& finished = data["battle_finish"][0];
    EXPECT_THAT(finished["Game"].dump(),
                StartsWith(R"({"BattleType":"online","BattleStartDate":1000000,"BattleFinishDate":)"));
    EXPECT_THAT(finished["Game"].dump(), HasSubstr(R"("BattleStatus":"Win","FinishStatus":"success")"));
    EXPECT_THAT(finished["Game"].dump(), EndsWith(R"("BattleKind":"pvp","BattleNum":3,"BattleIdent":9})"));
    EXPECT_EQ(finished["Application"]["Version"], "1.2.3");
    // An advert from the energy timer belongs to no battle; its date is in milliseconds.
    const Json& ad = data["ads"][0];
    EXPECT_TRUE(ad["Identifiers"]["BattleKey"].is_null());
    // 82 is the exact length of the expected text. The cut leaves out the fields behind it, among
    // them the date, which is checked by itself.
    EXPECT_EQ(ad["Ads"].dump().substr(0, 82),
              R"({"BattleKind":null,"BattleNum":0,"BattleIdent":0,"AdsPlace":1,"AdsState":"Skipped")");
    EXPECT_NEAR(ad["Ads"]["AdsDate"].get<double>(), Time::UtcSeconds() * 1000.0, 5000);
    EXPECT_EQ(data["push_notification"][1][0]["MessageId"], "7");

    // Without a game-data provider nothing is sent, and the caller is told to offer the package again.
    Analytics::SetGameDataProvider(nullptr);
    // Both calls are made, because the second is skipped just when the first returns true, and
    // that already fails the check.
    EXPECT_FALSE(OsNotification(seen) || PushNotification(seen));
}

TEST_F(Reports, ThatFailArriveOnceWhenTheServiceIsBack) {
    Deployment::Set("ANALYTICS_URL", Listener.Address);
    Listener.Down = true;
    StartServices();
    // Three calls leave one preload report: neither the lower step 50 nor the repeated 60 adds
    // another. With the two start-up reports that makes the three cached lines awaited below.
    for (const int step : {60, 50, 60}) Analytics::Preload(step);
    const auto cached = [] { return SplitLines(Files::TryReadText(CacheFile()).value_or("")).size(); };
    ASSERT_TRUE(WaitReallyUntil([&] { return cached() == 3; }));

    Listener.Down = false;
    // The retry gets ten seconds of stepped time, then the wait below gives the posts real time to
    // finish.
    StepSeconds(10);
    // The cache file goes away once nothing in it is left to send. Checking the exact names
    // afterwards shows that no report was lost or delivered twice.
    ASSERT_TRUE(WaitReallyUntil([] { return !Files::Exists(CacheFile()); }));
    EXPECT_THAT(EventsAfter(3), ElementsAre("hardware", "install_client", "preload"));
    // The count is not compared, so the test does not depend on how many attempts failed while the
    // listener was down.
    Errors.Take("Not all messages were send");
}

// A sign-in and a match-making attempt report the provider's progress as it stands, other events that of the user
// the provider names.
TEST_F(Reports, TakeTheProgressOfTheUserTheirTableNames) {
    // Answers with a level of id + 1, so the level in a report tells which user was asked for.
    // User 8 from GetUser() gives 9, and an id of 0 gives 1.
    struct NamedGame : EmptyGame {
        report::Common::UserProgressSection GetUserProgress(int64_t id) override {
            return {.UserLevel = static_cast<uint32_t>(id + 1)};
        }
        report::Common::UserSection GetUser(int64_t) override { return {.GameUserId = 8}; }
    } named;
    Deployment::Set("ANALYTICS_URL", Listener.Address);
    StartServices();
    Analytics::SetGameDataProvider(&named);
    Analytics::LoginSocial(SocialNetwork::FB, {.UserId = "42"});
    Analytics::BattleTry({}, "pvp", 1, "", "");
    Analytics::BabyStep(1, "first", false);
    // The provider is held by pointer and named is a local, so the fixture's game is put back
    // before it goes out of scope.
    Analytics::SetGameDataProvider(&TheGame);
    EventsAfter(5);
    std::map<std::string, uint32_t> levels;
    for (const std::string& body : Listener.Bodies()) {
        const Json envelope = EnvelopeOf(body);
        const Json wrapper = Json::parse(envelope["request"].get<std::string>());
        levels[envelope["event"]] =
            Json::parse(wrapper["Records"][0]["Data"].get<std::string>())["UserProgress"]["UserLevel"];
    }
    // A level of 1 stands for id 0, not for the 42 of the sign-in, which would give 43. The
    // start-up reports are in levels too but are not compared.
    const std::map<std::string, uint32_t> expected{{"login_social", 1}, {"battle_try", 1}, {"baby_step", 9}};
    for (const auto& [event, level] : expected) EXPECT_EQ(levels[event], level) << event;
}

// A battle event that fails names itself in a line of its own, before its exception, and sends nothing.
TEST_F(Reports, AFailedBattleEventNamesItselfBeforeItsException) {
    // Throws while the report is being put together, that is, before there is anything to send.
    struct FailingGame : EmptyGame {
        report::Common::UserProgressSection GetUserProgress(int64_t) override {
            throw std::runtime_error("no profile");
        }
    } failing;
    Deployment::Set("ANALYTICS_URL", Listener.Address);
    StartServices();
    Analytics::SetGameDataProvider(&failing);
    Analytics::ServerOnly::BattleAchievements({}, {}, "", 0);
    Analytics::SetGameDataProvider(&TheGame);
    // Both lines are expected once: the first carries the name of the event, the second the
    // general form used for exceptions in analytics.
    EXPECT_EQ(Errors.Take("[Analytics] - BattleAchievements: no profile"), 1);
    EXPECT_EQ(Errors.Take("Exception in [Analytics]: no profile"), 1);
    // Two more frames give a half-made report the chance to leave, so that the list of names below
    // would show it.
    Step(2);
    EXPECT_THAT(EventsAfter(2), ElementsAre("hardware", "install_client"));
}

TEST_F(Reports, AreNeitherSentNorKeptByDefaultButALongPauseStillRenewsTheSession) {
    StartServices();
    Analytics::UI::Lobby();
    StepSeconds(1);
    // No address was set, and all three must be false: analytics is off, metrics are not
    // configured, and the lobby report was not put aside in the cache file.
    EXPECT_FALSE(Analytics::IsEnabled() || Stovelog::IsConfigured() || Files::Exists(CacheFile()));

    // The limit is 300 seconds: a pause of 299 keeps the session key and one of 302 replaces it.
    for (const int seconds : {299, 302}) {
        const std::string before = Analytics::SessionKey();
        Application::SetPaused(true);
        // Moves the clock between pausing and resuming, so the length of the pause is decided here
        // without waiting.
        Time::UseSteppedClock(Time::UtcSeconds() + seconds);
        Application::SetPaused(false);
        EXPECT_EQ(Analytics::SessionKey() != before, seconds > 300);
    }
    // The clocks go forward an hour for summer during a pause of a minute: the session goes on.
    const std::string before = Analytics::SessionKey();
    Application::SetPaused(true);
    // The second argument shifts local time by an hour. Local clocks move 3660 seconds while 60
    // have passed, so a pause measured in local time would wrongly renew the session.
    Time::UseSteppedClock(Time::UtcSeconds() + 60, 3600);
    Application::SetPaused(false);
    EXPECT_EQ(Analytics::SessionKey(), before);

    // A window left without the focus for as long is paused as long.
    Input::Feed({.Type = InputEvent::Kind::FocusLost});
    // The frame lets the loss of focus take effect before the clock is moved; otherwise the jump
    // would not fall within the pause.
    Step(1);
    Time::UseSteppedClock(Time::UtcSeconds() + 302);
    Input::Feed({.Type = InputEvent::Kind::FocusGained});
    Step(1);
    EXPECT_NE(Analytics::SessionKey(), before);
}

TEST_F(Reports, PurchaseItemsNameWhatWasBoughtOrAreNotMade) {
    using namespace Analytics::Ingame;
    // The makers return an optional list. value() throws if it is empty, which fails the test at
    // this point and not in a later comparison.
    const auto box = PurchaseDetails::LootBox(1).value().at(0);
    EXPECT_THAT(RecordJson::Of(box),
                testing::EndsWith(
                    R"("Category":null,"Subcategory":null,"EntityId":"LootBox","EntityName":"LootBox","Amount":1.0,)"
                    R"("PartUpdated":null,"PartUpdateId":0,"PartUpdateLevelId":0,"PurchaseType":null})"));
    const auto rifle = PurchaseDetails::GetUpgradeItem(EntityType(0x1101), "scope", 1, 32, 1).value().at(0);
    // The entity id is the type written in decimal: 0x1101 is 4096 + 256 + 1 = 4353.
    EXPECT_EQ(std::tie(rifle.Category, rifle.EntityId, rifle.PartUpdated, rifle.PurchaseType),
              std::tuple("Weapon", "4353", "scope", "upgrade"));
    EXPECT_EQ(GetSubcategory(EntityType(0xD000)), "") << "a skin has no subcategory name";

    // The low byte 0xFF is the 255 of the message below. An unknown item yields an empty optional
    // and one logged error instead of a nameless item.
    EXPECT_FALSE(PurchaseDetails::Get(EntityType(0x11FF), 1)) << "no such rifle";
    EXPECT_EQ(Errors.Take("Weapon:1:255 not found"), 1);
}

// What two bought items carry in the package is what they carry in their own list: one purchase, a key each.
TEST_F(Reports, APurchaseOfTwoItemsFilesBothUnderOneKeyEachWithItsOwn) {
    Deployment::Set("ANALYTICS_URL", Listener.Address);
    StartServices();
    namespace PurchaseDetails = Analytics::Ingame::PurchaseDetails;
    Analytics::Ingame::Items items = PurchaseDetails::LootBox(1);
    items->push_back(PurchaseDetails::ForceRespawn(1).value().at(0));
    Analytics::Ingame::PurchaseIngame("shop_buy", {ECurrency::MoneySoft, 300}, items);
    // Guards the loop below, which checks nothing at all if no purchase has arrived.
    ASSERT_THAT(EventsAfter(3), testing::Contains("purchase_ingame"));

    for (const std::string& body : Listener.Bodies()) {
        const Json envelope = EnvelopeOf(body);
        if (envelope["event"] != "purchase_ingame") continue;
        const Json records = Json::parse(envelope["request"].get<std::string>())["Records"];
        // Two items still make two records, the package and one Received list, since the list is
        // sent as a whole.
        ASSERT_EQ(records.size(), 2u);
        const Json package = Json::parse(records[0]["Data"].get<std::string>());
        const Json received = Json::parse(records[1]["Data"].get<std::string>());
        EXPECT_EQ(records[1]["Subevent"], "Received");
        EXPECT_EQ(received, package["PurchaseDetails"]["Received"]);
        ASSERT_EQ(received.size(), 2u);
        // The purchase key ties both items to the package, while the receive keys tell the items
        // apart and must not reuse the purchase key.
        EXPECT_EQ(received[0]["PurchaseKey"], package["Identifiers"]["PurchaseKey"]);
        EXPECT_EQ(received[1]["PurchaseKey"], package["Identifiers"]["PurchaseKey"]);
        EXPECT_NE(received[0]["ReceiveKey"], received[1]["ReceiveKey"]);
        EXPECT_NE(received[0]["ReceiveKey"], package["Identifiers"]["PurchaseKey"]);
        EXPECT_NEAR(package["PurchaseDetails"]["PurchaseDate"].get<double>(), Time::UtcSeconds() * 1000.0, 5000)
            << "in milliseconds";
    }
}

// A parameter that is absent stays empty as an optional, which differs from one present without a
// value: Param1= gives an empty text. Names are case-sensitive, so mediasource is ignored.
TEST(Transitions, TakeOnlyTheLinksOwnParametersByTheirExactNames) {
    using Fields = std::array<report::OptionalText, 6>;
    // Expected values are in the order MediaSource, SourceIdentificator, ReflinkName, Param1,
    // Param2, Param3. In the first link with values, %20 and + both become a space, %zz is no
    // valid escape and stays as written, and Param1 is not found because it stands after the #.
    const struct {
        const char* Link;
        Fields Expected;
    } kCases[] = {
        {"", {}},
        {"game://play", {}},
        {"game://play?Other=1&mediasource=2", {}},
        {"game://open?MediaSource=push%20one&Param2=b+c&Param3=%zz#Param1=no",
         Fields{"push one", std::nullopt, std::nullopt, std::nullopt, "b c", "%zz"}},
        {"game://open?SourceIdentificator=7&ReflinkName=spring&Param1=",
         Fields{std::nullopt, "7", "spring", "", std::nullopt, std::nullopt}},
    };
    for (const auto& [link, expected] : kCases) {
        TheSession().DynamicLink = link;
        const report::Common::TransitionSection section = GetTransition();
        EXPECT_EQ((Fields{section.MediaSource, section.SourceIdentificator, section.ReflinkName, section.Param1,
                          section.Param2, section.Param3}),
                  expected)
            << link;
    }
    // The session is shared by the whole process, so the link is removed before other tests run.
    TheSession().DynamicLink.clear();
}

TEST(Envelopes, CannotBeBrokenByWhatTheyCarry) {
    EXPECT_EQ(
        HarrowlogIntegration::ComposeMessage("e", 7, "k\",\n", "\\<'"),
        R"({"event":"e","eventDate":"7","db":"1","version":"6","compress":"1","appkey":"k\",\n","request":"\\\u003c\u0027"})");
    EXPECT_EQ(
        RecordJson::Of(report::Common::EventIdentifiers()),
        R"({"SessionKey":"00000000-0000-0000-0000-000000000000","EventKey":"00000000-0000-0000-0000-000000000000"})");
    // JSON has no way to write NaN, so it goes out as 0.0. Whole numbers keep their decimal point.
    EXPECT_EQ(RecordJson::Of(report::Common::Vector3{1, std::numeric_limits<float>::quiet_NaN(), 0.5f}),
              R"({"x":1.0,"y":0.0,"z":0.5})");
    EXPECT_EQ(RecordJson::Of(report::Common::ConnectionSection()), R"({"ConnectionType":null})");
    EXPECT_EQ(RecordJson::Of(GetApplicationSection("2.5.1", 41)), R"({"Version":"2.5.1","VersionGD":"41"})");
}

TEST_F(Reports, MetricsArriveSummedUp) {
    Stovelog::Configure(Listener.Address + "/monitor/receive", "test", "client", "one", 1);
    // The counter adds up its amounts, 3 + 4 = 7, and reports the sum as its samples.
    for (const int amount : {3, 4}) Stovelog::Increment("bullets", amount);
    // Three values make 3 samples with an average of 15 / 3 = 5, a minimum of 2 and a maximum of
    // 9.
    for (const float value : {2, 4, 9}) Stovelog::Value("sessions", value);
    // A name keeps the kind of metric it was first used as. The mismatched value is logged and
    // dropped, so the counter still reads 7 below.
    Stovelog::Value("bullets", 1);
    EXPECT_EQ(Errors.Take("Metric bullets was initialized as CounterMetric, but used as value. Skip measurement"), 1);
    {
        // A timer asked for under a counter's name yields the shared dummy, so the caller can hold
        // and release the token as usual without recording anything.
        const TimerToken timer = Stovelog::Timer("bullets");
        EXPECT_EQ(&timer.Token(), DummyTimer().get());
    }
    EXPECT_EQ(Errors.Take("Metric bullets was initialized as CounterMetric, but used as timer. Skip measurement"), 1);

    ASSERT_TRUE(WaitReallyUntil([&] { return !Listener.Bodies().empty(); }));
    // Metrics arrive as a plain JSON array, without the header and compression that EnvelopeOf()
    // takes off.
    Json records = Json::parse(Listener.Bodies().front());
    // Times vary between runs and are set to 0 before the texts are compared.
    for (Json& record : records) record["date"] = record["data"]["time"] = 0;
    EXPECT_EQ(records.at(0).dump(),
              R"({"db":1,"date":0,"event":"bullets","version":1,"environment":"test","type":"client",)"
              R"("instanceid":"one","data":{"samples":7,"time":0}})");
    EXPECT_EQ(records.at(1)["data"].dump(), R"({"samples":3,"time":0,"avg":5.0,"min":2.0,"max":9.0})");

    // A second agent takes over as the default, and the first one, still in a caller's hands, goes on recording.
    Agent* first = Stovelog::DefaultInstance();
    Stovelog::Configure(Listener.Address + "/monitor/receive", "test", "client", "two", 1);
    EXPECT_NE(Stovelog::DefaultInstance(), first);
    // Nothing is compared after this: the point is that the pointer taken before the second
    // Configure() can still be used.
    first->Increment("bullets", 2);
    first->Value("sessions", 1);
}

TEST(Timers, RecordTheWholeMillisecondsTheirTokenLivedAndTakeValuesToo) {
    const auto timer = std::make_shared<TimerMetric>("pathfindtime", 0);
    // Taken right after the metric was made, so the snapshot times below can be given relative to
    // it without waiting for real seconds.
    const double created = WallSeconds();
    {
        // The measurement ends when the token is destroyed at the end of this block.
        const TimerToken token(timer->StartTimer());
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
    timer->Aggregate(3);
    // A snapshot without a Source means that there is nothing to send yet. The samples are kept,
    // as the next snapshot shows.
    EXPECT_TRUE(timer->TakeSnapshot(created + 4.9).Source == nullptr) << "held for more than 5 s";
    const Metric::Snapshot snapshot = timer->TakeSnapshot(created + 5.1);
    // One sample comes from the token and one from Aggregate(3). The timed one lasted at least 12
    // ms, so the plain value must be the minimum.
    EXPECT_EQ(snapshot.Samples, 2);
    EXPECT_EQ(snapshot.Min, 3);
    EXPECT_GE(snapshot.Max, 12);
    EXPECT_EQ(snapshot.Max, std::floor(snapshot.Max));
    EXPECT_TRUE(timer->TakeSnapshot(created + 20).Source == nullptr) << "nothing new, nothing sent";
}

TEST_F(Reports, MetricsStartOnceAServersScalerNamesTheirAddress) {
    services::RegisterTypes(TypeRegistry::Current());
    auto& metrics = Object::Create("Metrics").Add<StovelogIntegration>();
    metrics.StartOnClient = true;
    // Called by hand with no host known yet: although starting on the client is allowed, the
    // component switches itself off instead of configuring metrics.
    metrics.Awake();
    EXPECT_FALSE(Stovelog::IsConfigured());
    EXPECT_FALSE(metrics.Enabled());

    Environment::Current().StovelogHost = Listener.Address + "/monitor/receive";
    StovelogIntegration::ConfigureAfterStart();
    EXPECT_TRUE(Stovelog::IsConfigured());
    EXPECT_TRUE(metrics.Enabled());
    const Agent* agent = Stovelog::DefaultInstance();
    // A second call must leave the agent in place, which comparing the pointers shows.
    StovelogIntegration::ConfigureAfterStart();
    EXPECT_EQ(Stovelog::DefaultInstance(), agent);
}

TEST_F(EngineTest, FrameRatesAreSummedUpWithTheirTails) {
    // Expected values are the median, the low tail and its seconds, then the high tail and its
    // seconds. For 50, 10, 30, 20, 40 the median is 30, the low tail 15 is the mean of 10 and 20
    // over 2 seconds, and the high tail 45 that of 40 and 50.
    const std::pair<std::vector<int>, std::array<int, 5>> cases[] = {{{50, 10, 30, 20, 40}, {30, 15, 2, 45, 2}},
                                                                     {{60, 60, 60}, {60, 60, 1, 60, 2}},
                                                                     {{0, 0, 0, 9}, {0, 0, 1, 9, 1}}};
    // One frame lasts one second, so each Step() below makes room for one more sample.
    FrameSeconds = 1;
    for (const auto& [samples, expected] : cases) {
        FpsCollector collector;
        for (const int fps : samples) Step(), collector.Collect(fps);
        const auto all = collector.GetDataAnalize();
        EXPECT_EQ((std::array{all.FpsMedian, all.FpsMin, all.FpsMinTime, all.FpsMax, all.FpsMaxTime}), expected);
    }
    FpsCollector collector;
    for (const double gap : {0.0, 3.5, 60.0}) FrameLoop::Step(gap), collector.Collect(30);
    // The first sample counts as 1 second, a gap of 3.5 as its 3 whole seconds, and a gap of 60 as
    // 1, so a long interruption does not weigh as a minute of play.
    EXPECT_EQ(collector.CollectedSeconds(), 1 + 3 + 1);
    // The clocks go back an hour for winter: the next second is sampled all the same.
    Time::UseSteppedClock(Time::UtcSeconds() + 2, -3600);
    collector.Collect(30);
    EXPECT_EQ(collector.CollectedSeconds(), 1 + 3 + 1 + 1);
}

// One lobby window is summed up each minute and when another takes its place; a battle once, when it ends.
TEST_F(Reports, FrameRatesLeaveWhenTheirWindowOrBattleEnds) {
    // Lets the test turn measuring on and off through the provider.
    struct MeasuringGame : EmptyGame {
        bool CollectFpsActive() override { return Active; }
        bool Active = false;
    } game;
    Deployment::Set("ANALYTICS_URL", Listener.Address);
    StartServices();
    Analytics::SetGameDataProvider(&game);
    FrameSeconds = 1;
    // Steps before it collects, so that a full second has passed before the sample is offered.
    const auto seconds = [this](int count, int fps) {
        for (int second = 0; second < count; ++second) Step(), Analytics::FPS::Collect(fps);
    };
    using enum Analytics::FPSState;
    using enum Analytics::FPSCollector;
    Analytics::FPS::SetCollectState(Lobby, "Shop");
    // Longer than a minute, so a lobby report would have been sent here if measuring had been on.
    seconds(70, 30);
    Analytics::FPS::SetCollectState(None);
    EXPECT_THAT(EventsAfter(2), ElementsAre("hardware", "install_client")) << "switched off, nothing is measured";

    game.Active = true;
    Analytics::FPS::SetCollectState(Lobby, "Shop");
    seconds(59, 30);
    // Naming the same window again neither closes it nor restarts its minute.
    Analytics::FPS::SetCollectState(Lobby, "Shop");
    seconds(1, 30);  // the minute is full: sent, and the window starts again
    // The Shop window was restarted a moment ago and has no samples yet. It is still reported when
    // Arsenal replaces it, which is the entry with a rate of 0 below.
    Analytics::FPS::SetCollectState(Lobby, "Arsenal");
    seconds(5, 40);
    // Entering a battle closes the Arsenal window as well, with its five seconds at 40.
    Analytics::FPS::SetCollectState(Battle, "key", "Cuba");
    seconds(2, 50);
    Analytics::FPS::SwitchCollector(Scope);
    Analytics::FPS::SwitchCollector(Main);  // back within the second: no sample either side
    seconds(2, 60);
    Analytics::FPS::SwitchCollector(Scope);
    seconds(1, 45);
    Analytics::FPS::SwitchCollector(Third);
    seconds(3, 20);
    Analytics::FPS::SetCollectState(None);
    // Four frame-rate reports and the two from starting up.
    EXPECT_THAT(EventsAfter(6),
                ElementsAre("fps_battle", "fps_lobby", "fps_lobby", "fps_lobby", "hardware", "install_client"));

    // A multiset, because Shop is reported twice and arrival order is not fixed.
    std::multiset<std::pair<std::string, int>> lobbies;
    Json battle;
    for (const std::string& body : Listener.Bodies()) {
        const Json envelope = EnvelopeOf(body);
        const Json data =
            Json::parse(Json::parse(envelope["request"].get<std::string>())["Records"][0]["Data"].get<std::string>());
        if (envelope["event"] == "fps_lobby") lobbies.emplace(data["Fps"]["Place"], data["Fps"]["Samples"]["FpsMain"]);
        if (envelope["event"] == "fps_battle") battle = data;
    }
    EXPECT_EQ(lobbies, (std::multiset<std::pair<std::string, int>>{{"Arsenal", 40}, {"Shop", 0}, {"Shop", 30}}));
    const Json& samples = battle["Samples"];
    EXPECT_EQ(battle["Identifiers"]["BattleKey"], "key");
    // Two seconds before and two after the brief switch to the scope add up to 4. The rate of 55
    // lies midway between the seconds at 50 and those at 60.
    EXPECT_EQ(samples["Main"]["StateTime"], 4) << samples.dump();
    EXPECT_EQ(samples["Main"]["FpsMain"], 55);
    EXPECT_EQ(samples["Scope"]["StateTime"], 1) << "only the second spent behind the scope";
    EXPECT_EQ(samples["Third"]["StateTime"], 3);
    EXPECT_EQ(samples["Third"]["FpsMain"], 20);
}

// A camera that names no channel keeps its frame: the failure goes to the log.
TEST_F(Reports, AFrameRateChannelThatIsNotThereIsOnlyLogged) {
    EXPECT_NO_THROW(Analytics::FPS::SwitchCollector(static_cast<Analytics::FPSCollector>(7)));
    EXPECT_EQ(Errors.Take("Exception in [Analytics] - FPS: No frame-rate collector 7"), 1);
    // The chosen channel does not belong to the fixture, so it is set to Main again for what
    // follows.
    Analytics::FPS::SwitchCollector(Analytics::FPSCollector::Main);
}

// An advert service that plays back a list of notices, in order and before ShowRewardedVideo()
// returns. Initialization is reported at once.
struct ScriptedAds : IAdsService {
    void Init(const std::string&) override { Noticed(ENotice::Initialized, ""); }
    void SetPaused(bool) override {}
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(const std::string&) override {
        for (const auto& [notice, subject] : Script) Noticed(notice, subject);
    }

    std::vector<std::pair<ENotice, std::string>> Script;
};

TEST_F(EngineTest, OnlyAWatchedAdvertIsRewarded) {
    using enum IAdsService::ENotice;
    auto& ads = Object::Create("Ads").Add<IronSourceAds>();
    ads.Init("key");
    // No service is installed yet, so the request must still be answered, with Failed and a logged
    // error, rather than left waiting.
    EXPECT_EQ(Await(ads.ShowRewardVideo("here")), AdsShowResult::Failed);
    EXPECT_EQ(Errors.Take("not initialized"), 1);

    const auto service = std::make_shared<ScriptedAds>();
    Service<OutsideServices>().Ads = service;
    ads.Init("key");
    // The reward may come after the advert has closed and still counts, so closing alone cannot
    // settle the result. A reward for another placement is ignored, and a failure to show
    // outweighs the close before it.
    const std::pair<decltype(service->Script), AdsShowResult> cases[] = {
        {{{Closed, ""}, {Rewarded, "here"}}, AdsShowResult::Finished},
        {{{Rewarded, "elsewhere"}, {Closed, ""}}, AdsShowResult::Skipped},
        {{{Closed, ""}, {ShowFailed, ""}}, AdsShowResult::Failed}};
    for (const auto& [script, result] : cases) {
        // The integration holds the same service object, so changing the script here takes effect
        // for the next advert.
        service->Script = script;
        EXPECT_EQ(Await(ads.ShowRewardVideo("here")), result);
    }
}

// Keeps the events it is given by name; sending one name again would replace its values.
struct ScriptedAttribution : IAttributionService {
    void Start(const std::string&) override {}
    std::string DeviceId() override { return "device"; }
    void SendEvent(const std::string& name, const TextMap& values) override { Events[name] = values; }
    void SetUninstallToken(const std::string&) override {}

    std::map<std::string, TextMap> Events;
};

TEST_F(EngineTest, AttributionHearsOnlyOfEarlyMilestonesOnceItHasStarted) {
    const auto service = std::make_shared<ScriptedAttribution>();
    Service<OutsideServices>().Attribution = service;
    // The service is installed but the integration is not, so neither the battle nor the device id
    // may get through.
    AppsFlyerIntegration::BattleFinish(1, "Win");
    EXPECT_EQ(AppsFlyerIntegration::GetDeviceId(), "");

    Object::Create("Attribution").Add<AppsFlyerIntegration>();
    // Pairs on either side of the limits: battle 20 is reported and 21 is not, while level 19 is
    // reported and 20 is not.
    for (const int battle : {20, 21}) AppsFlyerIntegration::BattleFinish(battle, "Win");
    for (const int level : {19, 20}) AppsFlyerIntegration::LevelAchieved(level, 3, 400);
    EXPECT_EQ(AppsFlyerIntegration::GetDeviceId(), "device");
    // Compares the complete map, so the battle finished before the start would show up here too.
    // Amounts are sent as text.
    EXPECT_EQ(service->Events, (decltype(service->Events){
                                   {"af_battle_finish_20", {{"af_win_state", "Win"}}},
                                   {"af_level_19_achieved", {{"af_hard_money", "3"}, {"af_soft_money", "400"}}}}));
}

// One object plays both the social login and the platform's games service. LogIn() answers with
// whatever Login holds at that moment.
struct ScriptedAccounts : ISocialLoginService, IPlatformGamesService {
    void Init() override {}
    Task<Answer> LogIn(std::string) override { co_return Login; }
    Task<Answer> Query(std::string) override { co_return Answer{.Values = {{"name", "Ann"}}}; }
    Task<bool> Authenticate() override { return SignIn.Result(); }
    bool IsAuthenticated() override { return SignIn.IsDone(); }
    std::string UserId() override { return "7"; }
    std::string UserName() override { return "Ann"; }
    std::string UserImageUrl() override { return {}; }

    Answer Login;
    // Left uncompleted by the test, so Authenticate() stays pending and IsAuthenticated() stays
    // false.
    CompletionSource<> SignIn;
};

TEST_F(EngineTest, SignInsAlwaysAnswer) {
    LoginResult result;
    // Each login overwrites result from its callback, and Await returns after the login task has
    // finished.
    const auto logIn = [&] { Await(Auth::LoginFB([&](const LoginResult& got) { result = got; })); };
    logIn();
    EXPECT_EQ(result.Error, "unavailable");

    const auto accounts = std::make_shared<ScriptedAccounts>();
    // Assigns the whole set of services, so those not named here go back to their defaults.
    Service<OutsideServices>() = {.SocialLogin = accounts, .PlatformGames = accounts};
    accounts->Login = {.Cancelled = true};
    logIn();
    EXPECT_EQ(result.Error, "user_declined");
    accounts->Login = {.Values = {{"user_id", "42"}}};
    logIn();
    // Joining the three texts checks them together: the error must be empty, the id comes from the
    // login, and the name from the query that follows it.
    EXPECT_EQ(result.Error + result.UserId + result.Name, "42Ann");

    auto& social = Object::Create("Social").Add<SocialIntegration>();
    // The platform never answers, so it is a time limit that ends this wait. The engine clock
    // reads about 5 seconds afterwards, which also shows that the logins above took no engine
    // time.
    Await(social.PlatformLogin());
    EXPECT_NEAR(Time::Now(), 5, 0.1);
    EXPECT_TRUE(social.PlatformLogin().IsDone()) << "the first is still unanswered";
    EXPECT_FALSE(social.IsPlatformLoggedIn());
}

}  // namespace
}  // namespace services
