/*
 * Checks who may play a seat on the server, using ListeningPeer objects in place of network
 * connections. SetUp opens a match for two humans, seats the first through First and leaves the
 * second, kFriend, to the tests. The helpers call BattleApiReceiver while a Peer::Delivery names
 * the calling peer, and answers return through Router to that peer, where the helpers pick up the
 * status. Time matters throughout: a seat is free to change peers once its owner has been silent,
 * and bots take empty seats after a few seconds.
 */
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "battle_protocol/server/battle_peers_session_manager.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/storage/battle_storage.h"
#include "modes/results/match_result_manager.h"
#include "support/battle/listening_peer.h"
#include "support/battle/loop_back_test.h"

namespace battle_protocol {

/// The server as the network sees it, with a team match of two humans under way and the first of them in.
class Peers : public LoopBackTest {
public:
    static constexpr PublicId kFriend{0x4321};

    void SetUp() override {
        // The match is edited as a local object and counts for the server once SetMatchData stores
        // it, a pattern that the tests below repeat.
        BattleData match = OpenMatch(0xC001);
        match.AddPlayer(Recruit(kFriend, 1));
        Game::World()->BattleStorage().SetMatchData(match);
        Receiver.emplace(Game::World()->MatchResultManager());
        // The receiver and the world share one transcoder over Router, so direct answers and the
        // session's own messages reach the peers by the same way.
        Receiver->ClientApi = Game::World()->ClientApi =
            std::make_shared<BattleClientApiTranscoder<>>(&Router, nullptr);
        // The first request comes before the session is ready and is told so. After three steps
        // the same request succeeds, which means that a client has to ask again.
        ASSERT_EQ(StartPlay(*First, kMe), EMessageStatus::SessionNotReadyYet);
        Step(3);
        ASSERT_EQ(StartPlay(*First, kMe), EMessageStatus::Ok);
    }

    // Returns the status that the peer got for this request, or nothing if none came. The exchange
    // empties the peer's status, so an old answer cannot pass for a new one. Without a key given,
    // the right one for the id is used.
    std::optional<EMessageStatus> StartPlay(ListeningPeer& peer, PublicId id, uint32_t match = kMatchSession,
                                            std::optional<Guid> key = std::nullopt) {
        // Marks the peer as the sender until the end of the scope, so it has to exist before the
        // receiver is called.
        const Peer::Delivery delivery(&peer);
        Receiver->StartPlay(id.ToString(), match, key.value_or(TestJoinKey(id)), false);
        return std::exchange(peer.Status, std::nullopt);
    }

    void Input(ListeningPeer& peer, const NetInputData& input) {
        const Peer::Delivery delivery(&peer);
        Receiver->SendInput(input);
    }

    // Finds out whether the server accepts this peer for the seat: a respawn request that is
    // accepted brings a status, one from the wrong peer brings none. It is a real request, so on
    // success the seat is also made ready to respawn.
    bool ActsFor(ListeningPeer& peer, PlayerId seat) {
        const Peer::Delivery delivery(&peer);
        Receiver->ReadyRespawn(seat);
        return std::exchange(peer.Status, std::nullopt).has_value();
    }

    BattlePeersSessionManager Router;
    // Optional because it needs the world's MatchResultManager, and SetUp opens the match before
    // it builds the receiver.
    std::optional<BattleApiReceiver> Receiver;
    std::shared_ptr<ListeningPeer> First = std::make_shared<ListeningPeer>();
    std::shared_ptr<ListeningPeer> Second = std::make_shared<ListeningPeer>();
};

TEST_F(Peers, ASeatChangesHandsOnlyToItsKeyAndWhenItsPeerHasFallenSilent) {
    const PlayerId seat(1, 0);
    // The key is right, but First still plays the seat, so Second is put off and not rejected as a
    // stranger.
    EXPECT_EQ(StartPlay(*Second, kMe), EMessageStatus::SessionNotReadyYet);
    EXPECT_FALSE(ActsFor(*Second, seat));
    EXPECT_TRUE(ActsFor(*First, seat));

    // First says nothing during this time. After it the seat may change hands, which the right key
    // proves further down.
    StepSeconds(3.5);
    EXPECT_EQ(Second->Heard, 1) << "nothing but the refusal";
    // Whoever knows the public id but not the key is a stranger, however long the owner has been silent.
    for (const Guid& guess : {Guid(), TestJoinKey(kFriend), Guid::NewGuid()})
        EXPECT_EQ(StartPlay(*Second, kMe, kMatchSession, guess), EMessageStatus::SessionPlayerAbsent);
    EXPECT_FALSE(ActsFor(*Second, seat));
    // One error for each of the three guesses: an empty key, another player's key and a random
    // one.
    EXPECT_EQ(Errors.Take("Can not find player"), 3);
    EXPECT_EQ(StartPlay(*Second, kMe), EMessageStatus::Ok);
    EXPECT_TRUE(ActsFor(*Second, seat));
    EXPECT_FALSE(ActsFor(*First, seat));
    // The same player came back through another peer, so he is not counted a second time.
    EXPECT_EQ(Session().ReceivedGamers, 1);
}

TEST_F(Peers, ASeatTakenAgainThroughANewPeerGetsItsResultsThereAndTheOldOneIsCut) {
    StepSeconds(3.5);
    ASSERT_EQ(StartPlay(*Second, kMe), EMessageStatus::Ok);
    EXPECT_EQ(First->State(), ETransceiverState::Disconnected) << "a seat is played through one connection";

    // Advancing the clock by the full duration brings the match to its end without playing it.
    Session().UpdatePlayTime(Session().Settings().Duration());
    ASSERT_TRUE(StepUntil([] { return !EntitiesWorld::TryGetGameSession(1); }, 10));
    EXPECT_TRUE(Second->HasHeard(EBattleClientApiMessage::TakeResults));
    EXPECT_TRUE(Second->HasHeard(EBattleClientApiMessage::TakeRewards));
    EXPECT_EQ(Second->State(), ETransceiverState::Disconnected) << "let go with the session";
}

TEST_F(Peers, BotsFillOnlyTheSeatsThatHumansHaveLeft) {
    ASSERT_EQ(StartPlay(*Second, kFriend), EMessageStatus::Ok);
    // Six seconds give the bots time to come. Both humans are in already, so the total must equal
    // the seats of the mode and not exceed it.
    StepSeconds(6);
    EXPECT_EQ(EntitiesWorld::EnumeratePlayers(1).Count(), GetPlayerCount(Session().Settings().Players()));

    EntitiesWorld::DestroySession(1);
    EXPECT_EQ(First->State(), ETransceiverState::Disconnected);
    EXPECT_EQ(Second->State(), ETransceiverState::Disconnected);
}

TEST_F(Peers, OnlyAConnectionThatTakesItsSeatIsProven) {
    EXPECT_TRUE(First->IsProven);
    // The right key is not enough to be proven: the request has to end with the peer in the seat.
    EXPECT_EQ(StartPlay(*Second, kMe), EMessageStatus::SessionNotReadyYet) << "its seat is played through the first";
    EXPECT_FALSE(Second->IsProven);

    // Its transport holds as many seats' connections from its address as it lets one address have.
    Second->IsProvable = false;
    // The seat would be free for kFriend, but the transport will not hold the connection. The peer
    // gets no status, is cut off, and the count of humans stays at one.
    EXPECT_EQ(StartPlay(*Second, kFriend), std::nullopt);
    EXPECT_EQ(Second->State(), ETransceiverState::Disconnected);
    EXPECT_EQ(Session().ReceivedGamers, 1);

    const auto ended = std::make_shared<ListeningPeer>();
    BattleData match = *Game::World()->BattleStorage().GetMatchData(kMatchSession);
    // An end time one second in the past makes the match count as over when the next request
    // comes.
    match.SetMatchEndTime(DateTime::UtcNow().AddSeconds(-1));
    Game::World()->BattleStorage().SetMatchData(match);
    EXPECT_EQ(StartPlay(*ended, kFriend), EMessageStatus::SessionEnded);
    EXPECT_FALSE(ended->IsProven) << "a battle that is over holds no connection";
}

TEST_F(Peers, ABotsSeatIsTakenOverEvenWhenItHasFinished) {
    // kFriend has not come, so a bot holds seat 1 by now. Marking it as finished must not keep the
    // human out.
    StepSeconds(6);
    EntitiesWorld::TryGetPlayerData(PlayerId(1, 1))->SetIsFinisher(true);
    ASSERT_EQ(StartPlay(*Second, kFriend), EMessageStatus::Ok);
    EXPECT_EQ(EntitiesWorld::TryGetPlayerData(PlayerId(1, 1))->Uid, kFriend.Raw());
}

/// The match maker lets a third player into the arena once its humans have taken the bots' seats that it gives them
/// and its bots hold every other: it takes a bot's seat, where sparing the bots would leave it without an answer.
TEST_F(Peers, AnArenasLateComerTakesABotsSeatOnceNoSeatCanBeAdded) {
    constexpr PublicId kLateComer{0x4322};
    ASSERT_EQ(StartPlay(*Second, kFriend), EMessageStatus::Ok);
    StepSeconds(6);
    const int seats = GetPlayerCount(Session().Settings().Players());
    // These two checks secure the starting point: were a seat still free, the late comer could be
    // added and the test would say nothing about replacing a bot.
    ASSERT_EQ(EntitiesWorld::EnumeratePlayers(1).Count(), seats) << "no seat can be added";
    ASSERT_GT(seats, 2) << "a bot holds a seat";
    BattleData match = *Game::World()->BattleStorage().GetMatchData(kMatchSession);
    // The third player enters the stored match only now, after the bots have taken their seats.
    match.AddPlayer(Recruit(kLateComer, 1));
    Game::World()->BattleStorage().SetMatchData(match);

    const auto third = std::make_shared<ListeningPeer>();
    EXPECT_EQ(StartPlay(*third, kLateComer), EMessageStatus::Ok);
    EXPECT_EQ(Session().ReceivedGamers, 3);
    // An unchanged total shows that the newcomer replaced a bot and no seat was added.
    EXPECT_EQ(EntitiesWorld::EnumeratePlayers(1).Count(), seats);
}

/// An input that travelled reliably and came after later ones still fires its shot and is echoed, but leaves the newer
/// aim alone.
TEST_F(Peers, AnOvertakenInputCountsOnlyForItsShot) {
    const PlayerId seat(1, 0);
    ASSERT_TRUE(ActsFor(*First, seat));
    // True once the seat's mob exists and has stopped moving, so that the angle read later comes
    // from the inputs.
    const auto standsAtItsPoint = [&] {
        const Entity mob = EntitiesWorld::GetMobFromId(MobId(seat));
        return !mob.IsNull() && !Server().GetComponentData<MoveData>(mob).IsMoving();
    };
    ASSERT_TRUE(StepUntil(standsAtItsPoint, 20));
    Input(*First, {.RealTimeOfInput = 2, .PlayerRoomId = seat, .RotYaw = 30});
    // Its RealTimeOfInput of 1 is older than the 2 of the input before, though it is delivered
    // second. The yaws of 30 and 60 show which of them set the aim.
    NetInputData late{.FireDirection = {0, 0, 1}, .RealTimeOfInput = 1, .PlayerRoomId = seat, .RotYaw = 60};
    // This flag is what the server's InputData reports as UseState, the trigger.
    late.FlagSet2.Set(1, true);
    // Forgets what First has heard so far, so the echo found below must belong to the late input.
    First->Types.reset();
    Input(*First, late);
    EXPECT_TRUE(First->HasHeard(EBattleClientApiMessage::InputNetLatencySync)) << "it is echoed all the same";

    const Entity mob = EntitiesWorld::GetMobFromId(MobId(seat));
    EXPECT_EQ(Server().GetComponentData<MobData>(mob).BodyAngle, 30);
    const auto& input = Server().GetComponentData<InputData>(mob);
    EXPECT_TRUE(input.UseState());
    EXPECT_EQ(input.FireDirection, Vec3(0, 0, 1));
}

TEST_F(Peers, AnEntryThatFailsItsHashCheckIsPlayedAsRead) {
    BattleData match = *Game::World()->BattleStorage().GetMatchData(kMatchSession);
    // A reference into the match, so loading the changed text alters the match that is stored
    // afterwards.
    BattlePlayerData& entry = *std::ranges::find(match.Players, kFriend, &BattlePlayerData::PublicId);
    std::string json = QuarnSerializableJsonExtensions::ToJson(entry);
    // The 12 characters are the whole of "health":100, so just the number changes while the saved
    // hash stays as it was. Should the text be absent, replace throws and the test fails here.
    json.replace(json.find(R"("health":100)"), 12, R"("health":150)");
    JsonSerializer in;
    in.Read(json);
    entry.Load(in);
    // Load reports the mismatch but keeps what it read; the health of 150 reaches the player's
    // seat below.
    EXPECT_EQ(Errors.Take("[BattlePlayerData]-[Load] is failed"), 1);
    Game::World()->BattleStorage().SetMatchData(match);

    ASSERT_EQ(StartPlay(*Second, kFriend), EMessageStatus::Ok);
    std::vector<uint16_t> health;
    for (const Entity seat : EntitiesWorld::EnumeratePlayers(1)) {
        const auto& player = Server().GetComponentData<PlayerData>(seat);
        if (player.Uid == kFriend.Raw()) health.push_back(player.Health());
    }
    // One element also means that kFriend holds exactly one seat.
    EXPECT_THAT(health, testing::ElementsAre(150));
}

TEST_F(Peers, StrangersAndLeaversAreTurnedAway) {
    EXPECT_EQ(StartPlay(*Second, kMe, kMatchSession + 1), EMessageStatus::SessionAbsent);
    EXPECT_EQ(StartPlay(*Second, PublicId(9)), EMessageStatus::SessionPlayerAbsent);
    // An unknown match and an unknown player give different statuses, yet both errors contain this
    // text.
    EXPECT_EQ(Errors.Take("Can not find"), 2);
    Receiver->RequestBattleExit(PlayerId(1, 0));
    // The key, the peer and the match are right; having left is the sole reason for the refusal.
    EXPECT_EQ(StartPlay(*First, kMe), EMessageStatus::SessionLeaved);
}

}  // namespace battle_protocol
