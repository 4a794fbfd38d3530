/*
 * Plays matches with a client and a server side by side and compares what the two hold. A test
 * joins a match, sends input or requests through Game::BattleApi(), steps the world so that
 * messages can cross, and then reads the outcome. Server data is reached through Server() and
 * Rival(), the client's copies through ids made by MobId::GetClientId, so one rival exists twice
 * under two ids. FaceRival prepares the shooting tests, while others feed the client's distributor
 * by hand to control exactly what arrives and when.
 */
#include "battle/bots/bot_sight.h"
#include "battle/mobs/input_data.h"
#include "battle/movement/move_data.h"
#include "battle_protocol/client/client_update_system.h"
#include "engine/input/input.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "support/battle/loop_back_test.h"
#include "support/gamedata/design_data_test.h"

namespace battle_protocol {

class ClientBattle : public LoopBackTest {
public:
    static constexpr uint16_t kDuel = 0xC005;
    // The rival's id on the server: session 1, seat 1. The client keeps the same mob under its own
    // session, so looking up its copy there needs MobId::GetClientId.
    static inline const MobId kRival{1, 1};

    /// A duel against a bot that stands in the open, one hit from death.
    void FaceRival() {
        // FireAt aims along the straight line to a point and makes no allowance for a curved
        // flight.
        Tweak(EntityType(kDuel).RequiredInfo<MatchInfo>(), "_enableBallistic", "false");
        Join(kDuel, 40);
        FreezeBots();
        EnterField();
        ASSERT_TRUE(StepUntil([] { return Session().PlayTimeSynced() > 20; }));
        // Both sides must agree on the position before the next lines move the rival on the server
        // by hand.
        EXPECT_EQ(EntitiesWorld::TryGetMobData(MobId::GetClientId(kRival))->Position, Rival().Position);
        const MobData& me = *EntitiesWorld::TryGetMobData(MySeat());
        Rival().Position = me.Position + me.Forward() * 15.0f;  // clear of all walls
        Rival().States.SetIsSeekingCover(false);
        // With one hit point left, a single hit shows up as a death, so tests can count kills and
        // need not know the damage.
        Rival().SetHitPoints(1);
        // The player aims for two seconds before a test goes on, so its shot is not fired in the
        // same moment as the aim begins.
        InputData aim;
        aim.SetInAim(true);
        Press(aim, {});
        StepSeconds(2);
    }

    // Overwrites the seat and FlagSet2 of the input, whatever the caller put there: flags are
    // chosen through the named setters of InputData, the rest through NetInputData. It sends
    // without stepping, so the server has not acted on the input when it returns.
    void Press(const InputData& keys, NetInputData input) {
        input.PlayerRoomId = MyId();
        input.FlagSet2 = keys.FlagSet2();
        Game::BattleApi()->SendInput(input);
    }

    // The direction runs from the fire origin of the client's copy of the player to the point.
    // playTime goes along as ClientTime, the moment at which the shooter saw the target, so a test
    // can fire at the past by passing an older time.
    void FireAt(Vec3 point, float playTime) {
        InputData trigger;
        trigger.SetUseState(true);
        const Vec3 direction = Normalized(point - EntitiesWorld::TryGetMobData(MySeat())->GetFireOrigin());
        Press(trigger, {.FireDirection = direction, .ClientTime = playTime});
        StepSeconds(1);
    }

    // Looks the mob up anew at each call and returns the server's own data, so a write through it
    // changes the match itself.
    static MobData& Rival() { return Server().GetComponentData<MobData>(EntitiesWorld::GetMobFromId(kRival)); }
};

TEST_F(ClientBattle, EachStatusAnswersOneWaitingScreenAndOnlyTheLocalPlayersRewardsAreKept) {
    Join(kDuel);
    BattleClientDistributor distributor;
    std::vector<std::string> heard;
    const auto hear = [&](std::string who) { return [&heard, who](EMessageStatus) { heard.push_back(who); }; };
    using enum EBattleApiMessage;

    distributor.StatusMessage(BuyAmmo, EMessageStatus::Ok);  // no one waits
    // The second subscription is refused with an error and the first stays. The first Ok then
    // reaches "first", and the next one finds nobody, as a subscription is used up by one answer.
    distributor.SubscribeOnce(BuyAmmo, hear("first"));
    distributor.SubscribeOnce(BuyAmmo, hear("second"));
    EXPECT_EQ(Errors.Take("[BattleClientDistributor] - SubscribeOnce: There are already subscriber for BuyAmmo. Do "
                          "nothing."),
              1);
    distributor.StatusMessage(BuyAmmo, EMessageStatus::Ok);
    distributor.StatusMessage(BuyAmmo, EMessageStatus::Ok);
    distributor.SubscribeOnce(BuyDrones, hear("replaced"));
    // The last argument lets a newcomer displace whoever waits, so "replaced" is missing from the
    // list below.
    distributor.SubscribeOnce(BuyDrones, hear("override"), true);
    // This callback subscribes to the message it is just being called for. That works only if its
    // own entry is gone before it runs; otherwise the new one would be refused as a duplicate. The
    // two BuyMedkit answers below then give "again" and "and again".
    distributor.SubscribeOnce(BuyMedkit, [&](EMessageStatus) {
        heard.emplace_back("again");
        distributor.SubscribeOnce(BuyMedkit, hear("and again"));
    });
    for (const EBattleApiMessage request : {BuyDrones, BuyMedkit, BuyMedkit}) distributor.StatusMessage(request, {});
    EXPECT_THAT(heard, testing::ElementsAre("first", "override", "again", "and again"));

    const uint16_t server = EntitiesWorld::GetGameSession(PlayerId::ClientSessionId).ServerSessionId();
    const uint16_t me = MySeat().Raw();
    // The ids match, but this distributor was made by the test and has had no welcome, so it drops
    // the rewards. Client() did join, and drops them because its results were cleared.
    distributor.TakeRewards({1}, me, server);
    EXPECT_FALSE(distributor.BattleRewards()) << "before the welcome";
    Client().ClearResults();
    Client().TakeRewards({2}, me, server);
    EXPECT_FALSE(Client().BattleRewards()) << "after the results were cleared";

    // Bot logs that come close together make one text under one header.
    const std::vector<BotLog> logs{{BotLog::EEvent::FirstLog, 1}, {BotLog::EEvent::Shoot, 10}};
    const auto count = [](std::string_view part) {
        // The clipboard is read at each call, so a count reflects the latest text.
        const std::string text = Input::Clipboard();
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    };
    StepSeconds(3);
    for (int sent = 0; sent < 2; ++sent) {
        distributor.Log(NString64("Bot"), 1, 0, 0, 0, 0, 0, logs, 0);
        StepSeconds(1);
    }
    EXPECT_EQ(count("Map:"), 1);
    EXPECT_EQ(count("Bot Log: Bot"), 2);
    // 10.0 is the time of the shot, and 9.0 is 10 - 1, its distance from the log entry at 1.
    EXPECT_EQ(count("1  : [10.0][9.0 ] Shoot  <-HEAVY"), 2);
    // Three seconds have now passed since the second log, one in the loop and two here. A gap of
    // one second kept the logs in one text, this one starts another, so the counts fall back to
    // one.
    StepSeconds(2);
    distributor.Log(NString64("Bot"), 1, 0, 0, 0, 0, 0, logs, 0);
    EXPECT_EQ(count("Map:"), 1) << "a new text";
    EXPECT_EQ(count("Bot Log: Bot"), 1);
}

TEST_F(ClientBattle, AHeadShotWinsTheDuelAndBringsResults) {
    FaceRival();
    FireAt(BotSight::AimPoint(kRival, EBodyPart::Head), Session().PlayTimeSynced());
    // Read from the client's copy: the death has to travel back from the server. Session 0 on the
    // next line is the client's session as well.
    EXPECT_EQ(EntitiesWorld::TryGetPlayerData(MobId::GetClientId(kRival))->TotalDeaths, 1);
    EXPECT_EQ(EntitiesWorld::GetGameSession(0).Score.Table.GetPlayerScore(MyId()).Kills, 1);

    const BattleResults results = AwaitResults();
    EXPECT_EQ(results.WinState, EWinState::Win);
    EXPECT_EQ(results.HeadShots, 1);
    EXPECT_GT(results.Reward.Xp, 0);
    EXPECT_EQ(Client().BattleRewards(), RecordingProfiles::kRewards);
    ASSERT_EQ(Profiles->Applied.size(), 1u);
    EXPECT_FALSE(Profiles->Applied[0].InstallId.IsEmpty());
    EXPECT_TRUE(results.InstallId.IsEmpty()) << "every client of the session hears this record";
    // The server's session 1 goes away, while the client's session 0 stays behind in the state
    // Done.
    ASSERT_TRUE(StepUntil([] { return !EntitiesWorld::SessionExists(1); }, 5));
    EXPECT_EQ(EntitiesWorld::GetGameSession(0).State(), GameMode::EState::Done);
}

TEST_F(ClientBattle, AShotHitsWhereTheTargetWasAtTheShootersTime) {
    FaceRival();
    // The head's position and the time are noted before the rival moves. The shot later goes to
    // this old point with this old time, so it hits only if the server judges it by where the
    // rival was then; by now he stands 5 units higher.
    const Vec3 head = BotSight::AimPoint(kRival, EBodyPart::Head);
    const float seenAt = Session().PlayTimeSynced();
    StepSeconds(0.5);
    Rival().Position += kUp * 5.0f;
    Step(2);
    FireAt(head, seenAt);
    EXPECT_EQ(EntitiesWorld::TryGetPlayerData(MySeat())->TotalKills, 1);
}

TEST_F(ClientBattle, InputThatIsNoNumberLeavesTheMobAsItIs) {
    FaceRival();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A valid yaw goes first, so that there is a known angle of 30 which the bad input must not
    // replace.
    Press({}, {.RotYaw = 30});
    Press({}, {.ClientTime = nan, .RotYaw = nan, .RotPitch = kInfinity});
    Step(3);
    EXPECT_EQ(EntitiesWorld::TryGetMobData(MySeat())->BodyAngle, 30);
    // A comparison with NaN fails, so this also proves that no NaN was stored as the time.
    EXPECT_NEAR(Server().GetComponentData<InputData>(EntitiesWorld::GetMobFromId(MySeat())).ClientTime,
                Session().PlayTimeSynced(), 1);

    // A shot whose direction is no number is taken as one without a direction.
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture warnings;
    InputData trigger;
    trigger.SetUseState(true);
    Press(trigger, {.FireDirection = {nan, 0, 1}, .ClientTime = Session().PlayTimeSynced()});
    StepSeconds(1);
    Debug::UseSettings({});
    EXPECT_EQ(warnings.Take("Received shoot flag without fire direction"), 1);
}

TEST_F(ClientBattle, APurchaseReachesTheClientUntilTheMoneyRunsOut) {
    Join(kDuel);
    std::optional<EMessageStatus> answer;
    int bought = -1;
    do {
        // Counting starts at -1 and goes up before each request, so the refused last one is left
        // out: two successes and a refusal give 0, 1, 2. The limit ends the loop if no refusal
        // ever comes.
        ASSERT_LT(++bought, 1000);
        // A subscription serves one answer, so each round needs a new one, made before the request
        // goes out.
        Client().SubscribeOnce(EBattleApiMessage::BuyMedkit, [&](EMessageStatus status) { answer = status; });
        answer.reset();
        Game::BattleApi()->BuyMedKit(MyId());
        ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }, 1));
    } while (answer == EMessageStatus::Ok);

    const ConsumablePackInfo& pack = ConsumablesGdInfoSection::Present(Game::Info().Consumables().MedkitPackInBattle);
    EXPECT_EQ(answer, EMessageStatus::NotEnoughResources);
    // The cast drops the remainder: at a price of 300, a balance of 1000 would pay for three
    // packs.
    EXPECT_EQ(bought, static_cast<int>(1000 / pack.Price.Amount));
    EXPECT_EQ(EntitiesWorld::TryGetPlayerData(MyId())->Consumables.MediKitCount, bought * pack.Count);
}

TEST_F(ClientBattle, AMobMissingFromTheSnapshotsDiesOnTheClient) {
    FaceRival();
    Server().World()->FindSystem("DuelGameModeSystem")->SetEnabled(false);  // or it would be back at once
    EntitiesWorld::DestroyMob(Server(), kRival);
    for (int tick = 0; tick < 15; ++tick) {
        // With the game mode system off, the test moves the session's clock itself, one tick for
        // each step.
        Session().UpdatePlayTime(kTick);
        Step();
    }
    EXPECT_FALSE(EntitiesWorld::TryGetMobData(MobId::GetClientId(kRival)));
}

TEST_F(ClientBattle, ASnapshotThatArrivesLateNeverTakesAMobBack) {
    FaceRival();
    // Keeps the server's own snapshots away, so that the client sees just those made below.
    Server().World()->FindSystem("SessionSyncSystem")->SetEnabled(false);
    Step();
    const MobId rival = MobId::GetClientId(kRival);
    const float now = Session().PlayTimeSynced();
    // Hands the client a snapshot of the rival stamped sentAt after now. The x coordinate tells
    // the snapshots apart, and the returned x shows which one the client displays.
    const auto arrive = [&](float x, float sentAt) {
        NetMobData seen;
        seen.Id = rival;
        seen.Position = {x, 0, 0};
        seen.HP = 50;
        Client().SyncMobs(std::span(&seen, 1), now + sentAt, 1);
        Step();
        return EntitiesWorld::TryGetMobData(rival)->Position.x;
    };
    EXPECT_EQ(arrive(1, 100), 1);
    EXPECT_EQ(arrive(2, 50), 1) << "sent before the one shown";
    // This step catches a client that remembers the stamp of a refused snapshot: had 50 replaced
    // 100, then 70 would look new and be shown.
    EXPECT_EQ(arrive(3, 70), 1) << "still older than the one shown";
    EXPECT_EQ(arrive(4, 101), 4);
}

TEST_F(ClientBattle, ALeaverWhoAsksBackIsSentAwayAndTheNextBattleOpensWhole) {
    Join(kDuel);
    EnterField();
    Game::BattleApi()->RequestBattleExit(MyId());
    AwaitResults();
    // The player uses his own key for the match he has left, so it is his leaving that gets him
    // refused.
    Game::World()->SendStartPlay(kMe.ToString(), kMatchSession, TestJoinKey(kMe));
    ASSERT_TRUE(StepUntil([] { return !Game::World(); }, 5)) << "the refusal quits the battle";

    Join(kDuel);
    EnterField();
    StepSeconds(5);  // longer than the way out of the last battle takes
    EXPECT_TRUE(Game::World()->Map());
    EXPECT_TRUE(EntitiesWorld::TryGetMobData(MySeat()));
}

// Asked to leave, the client asks the server for its results and quits when they come, or after ten seconds when none
// do: a player who has no seat yet names nobody, so the server stores nothing for him.
TEST_F(ClientBattle, AskingToLeaveQuitsWhenTheResultsComeOrTenSecondsLaterWithoutThem) {
    // The match is opened but not joined, so no results can come. Waiting 9.5 seconds and then at
    // most one more puts the quit close to the tenth second.
    OpenMatch(kDuel);
    Game::World()->RequestOnlineQuit();
    StepSeconds(9.5);
    EXPECT_TRUE(Game::World()) << "waits for results";
    ASSERT_TRUE(StepUntil([] { return !Game::World(); }, 1));
    EXPECT_TRUE(Profiles->Applied.empty());

    Join(kDuel);
    EnterField();
    Game::World()->RequestOnlineQuit();
    // Five seconds is well short of the ten-second limit, so it is the results that end this wait.
    ASSERT_TRUE(StepUntil([] { return !Game::World(); }, 5));
    EXPECT_EQ(Profiles->Applied.size(), 1u);
}

}  // namespace battle_protocol
