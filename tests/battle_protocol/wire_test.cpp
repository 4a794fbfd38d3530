/*
 * Fixes the byte layout of the messages between client and server, and what the receiving side
 * makes of them. Wire is itself the sender: the transcoders write into it, Sent holds the last
 * message, and a test compares its hex text or changes a byte. Deliver passes the bytes to the
 * game's own distributor and DeliverTo to a Heard, which notes the arguments. Numbers travel with
 * the low byte first, and a change of order or width here breaks peers that still use the old
 * layout.
 */
#include "battle_protocol/messages/battle_api_transcoder.h"
#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "support/battle/loop_back_test.h"

namespace battle_protocol {

/// Keeps what a client was told, and how often.
struct Heard final : IBattleClientApi {
    // Messages with an empty body here are not counted, so Calls cannot prove that they arrived.
    void StatusMessage(EBattleApiMessage, EMessageStatus) override {}
    void Welcome(uint32_t, uint16_t, uint8_t, Guid, uint8_t, uint8_t, const BattleMatchSetting&, Vec3 wind,
                 std::span<const NetPlayerData> allPlayers) override {
        Wind = wind;
        Count(allPlayers.size());
    }
    void MobDeathEvent(const battle::MobDeathEvent&, uint16_t) override {}
    void TakeRewards(const Bytes& serializedRewards, uint16_t playerId, uint16_t) override {
        // Kept as the bare number, because this id is handed on without being turned into a client
        // seat.
        Raw = playerId;
        Count(serializedRewards.size());
    }
    void TakeResults(const gamedata::BattleResults&, uint16_t, const std::string&) override {}
    void TakeKillStreaks(PlayerId player, Int16Flags, uint16_t, uint8_t, uint16_t) override { Seat(player); }
    void TakeContractCounters(PlayerId player, const StructArray18<uint16_t>&, uint16_t) override { Seat(player); }
    void TakeEventCounters(PlayerId player, const StructArray16<uint16_t>&, uint16_t) override { Seat(player); }
    void SyncPlayer(const NetPlayerData& player, uint16_t) override { Seat(player.Id); }
    void PingInfo() override {}
    void SyncMobs(std::span<const NetMobData> mobs, float, uint16_t) override { Count(mobs.size()); }
    void SyncNpcs(std::span<const NetNpcData> targets, float, uint16_t) override {
        Npcs.assign(targets.begin(), targets.end());
        Count(targets.size());
    }
    void SyncGameMode(const NetGameModeData& mode, uint16_t) override {
        Mode = mode;
        ++Calls;
    }
    void SyncShot(const NetShotData& shot, float, uint16_t) override {
        Shot = shot;
        ++Calls;
    }
    void InputNetLatencySync(PlayerId playerId, float, uint16_t) override { Seat(playerId); }
    void Log(const NString64& name, uint8_t, uint8_t, uint8_t, uint16_t totalShoots, uint16_t, uint16_t,
             std::span<const BotLog> logs, uint16_t sender) override {
        BotName = name;
        BotShots = totalShoots;
        BotLogs.assign(logs.begin(), logs.end());
        Raw = sender;
        ++Calls;
    }

    // Shared by the messages that name a seat, so one test can compare the seat that arrives from
    // each of them.
    void Seat(PlayerId player) {
        Player = player;
        ++Calls;
    }
    void Count(size_t entries) {
        Entries = entries;
        ++Calls;
    }

    // Counts calls that reached the client. An unchanged count shows that a message was refused or
    // dropped on the way.
    int Calls = 0;
    PlayerId Player;
    uint16_t Raw = 0;
    size_t Entries = 0;
    Vec3 Wind;
    NetGameModeData Mode;
    std::vector<NetNpcData> Npcs;
    NetShotData Shot;
    NString64 BotName;
    uint16_t BotShots = 0;
    std::vector<BotLog> BotLogs;
};

/// Keeps the last message that was sent.
class Wire : public BattleTest, public ISender {
public:
    Task<ApiResponse> Send(EChannel channel, MessageHeader, std::span<uint8_t> buffer, int size) override {
        // Copies just the first size bytes, as the buffer may be longer than the message, and owns
        // them after the call returns.
        Sent.assign(buffer.begin(), buffer.begin() + size);
        Channel = channel;
        return Answered();
    }
    void SetReceiver(IReceiver*) override {}
    // Reading starts behind the header, whose fields are passed separately.
    void Deliver() { Replies.Receive(MessageHeader::FromBuffer(Sent), Sent, MessageHeader::SizeHeader); }

    // Uses a fresh transcoder for the given client, so a test can watch the arrival without
    // touching the game's distributor.
    void DeliverTo(IBattleClientApi& client) {
        BattleClientApiTranscoder<>(this, &client)
            .Receive(MessageHeader::FromBuffer(Sent), Sent, MessageHeader::SizeHeader);
    }

    Bytes Sent;
    EChannel Channel{};
    BattleClientApiTranscoder<> Replies{this, &Game::BattleClientDistributor()};
};

TEST_F(Wire, MessagesHaveTheBytesThatPeersExpect) {
    BattleApiTranscoder<>(this, nullptr).ResultsReceived();
    // The header takes 8 bytes: the fifth index holds the message type and the last two the length
    // of the body. Here the length is 0; the status message below has 0800, which is 8.
    EXPECT_EQ(ToHex(Sent), "0000000001f10000");
    Replies.StatusMessage(EBattleApiMessage::StartPlay, EMessageStatus::Ok);
    EXPECT_EQ(ToHex(Sent), "00000000010108006400000000000000");

    std::array<NetMobData, 2> mobs;
    mobs[0].Id = MobId(1, 3);
    mobs[0].ShootPointIndex = 5;
    mobs[0].HP = 0x0102;
    mobs[0].SetRotation({90, 90});
    mobs[1].Id = MobId(1, 4);
    mobs[1].SetServerMoving(true);
    // Positions travel as 16-bit halves. Near 1000 these lie 0.5 apart, so 1000.3 becomes 1000.5,
    // sent as d163. -65519 is nearer to -65504, the largest finite half, than to the next step, so
    // it is sent as fffb and not as infinity.
    mobs[1].Position = {0.1f, 1000.3f, -65519};
    mobs[1].SetRotation({-1.5f, -190});
    mobs[1].SetMoveCooldownTimer(2.95f);
    Replies.SyncMobs(mobs, 1, 1);
    EXPECT_EQ(ToHex(Sent),
              "0100000001c93000"
              "0000803f02"
              "000500"
              "0000020100001f3f3e000000000300"
              "400000662ed163fffb"
              "0000000000000080ff000000190400"
              "00");
    // This value lies midway between 0x3C00 and 0x3C01. It goes up, where rounding to even would
    // give 0x3C00.
    EXPECT_EQ(FloatToHalf(1 + 0x1p-11f), 0x3C01);
    EXPECT_EQ(HalfToFloat(0xE3D1), -1000.5f);
    // Values beyond the range become the infinities, with their sign kept.
    EXPECT_EQ(FloatToHalf(1e6f), 0x7C00) << "too far for a half";
    EXPECT_EQ(FloatToHalf(-1e6f), 0xFC00);
}

TEST_F(Wire, RecordsKeepTheirOrderAndWidths) {
    const auto body = [this] { return ToHex(std::span(Sent).subspan(MessageHeader::SizeHeader)); };
    Heard client;

    NetInputData input{.FireDirection = {0, 0, 1},
                       .ClientTime = 2,
                       .RealTimeOfInput = 0.5f,
                       .PlayerRoomId = PlayerId(1, 2),
                       .InputTick = 7,
                       .FlagSet1 = 1,
                       .FlagSet2 = ByteFlags(2),
                       .FlagSet3 = 3,
                       .RotYaw = 90,
                       .RotPitch = -1,
                       .GoToGroup = 9};
    Bytes room(64);
    BinarySerializer serializer;
    serializer.StartMessage(room);
    input.Save(serializer);
    // Written without padding: 12 bytes of direction, 8 of angles, 8 of times, 2 for the seat and
    // 5 single bytes make 35.
    EXPECT_EQ(serializer.WriteEnd(room, false), 35);
    // The order on the wire is not that of the fields above: the angles come before the times, and
    // the tick of 7 follows the three flag bytes. The seat 2200 is 34, from (1 + 1) * 16 + 2.
    EXPECT_EQ(ToHex(std::span(room).first(35)),
              "00000000000000000000803f"  // fire direction
              "0000b442000080bf"          // yaw, pitch
              "000000400000003f"          // the session's time, the client's own
              "2200"
              "0102030709");

    NetNpcData npc{.Id = MobId(1, 5),
                   .Position = {1, 2, -3},
                   .Rotation = 90,
                   .Health = 0x0102,
                   .State = 3,
                   .Type = EntityType(0xC005),
                   .Flags = ByteFlags(0x81)};
    Replies.SyncNpcs(std::span(&npc, 1), 1, 1);
    // The content takes 28 bytes and the zeros at the end bring the body to 32, a multiple of 8.
    EXPECT_EQ(body(),
              "0000803f01"
              "810503"  // flags, NPC, state
              "0000b442"
              "0000803f00000040000040c0"
              "020105c0"  // health, type
              "00000000");
    DeliverTo(client);
    ASSERT_EQ(client.Npcs.size(), 1);
    // The wire carries 05 alone, without a session, and the client puts its own session in front
    // of it.
    EXPECT_EQ(client.Npcs[0].Id, MobId(PlayerId::ClientSessionId, 5));
    EXPECT_EQ(client.Npcs[0].Type, EntityType(0xC005));
    EXPECT_EQ(client.Npcs[0].Flags.Value, 0x81);
    EXPECT_EQ(client.Npcs[0].Position, npc.Position);

    NetShotData shot{.Source = MobId(1, 4), .Position = {1, 2, 3}, .Direction = {0, 0, -1}};
    shot.SetIsFakeShot(true);
    shot.SetIsPiercingBullet(true);
    Replies.SyncShot(shot, 2, 1);
    // The shooter is again the bare number 4, and the two flags set above share the byte 03.
    EXPECT_EQ(body(),
              "00000040"
              "0000803f0000004000004040"
              "0000000000000000000080bf"
              "0403"  // shooter, flags
              "0000");
    DeliverTo(client);
    EXPECT_EQ(client.Shot.Source, MobId(PlayerId::ClientSessionId, 4));
    EXPECT_TRUE(client.Shot.IsFakeShot() && client.Shot.IsPiercingBullet());

    NetPlayerData player;
    player.Id = PlayerId(1, 2);
    player.TeamId = 1;
    player.Level = 9;
    player.Rank = 3;
    player.Health = 0x0110;
    player.Armor = 5;
    player.HardMoney = 70;
    player.SoftMoney = 0x10000;
    player.Uid = 0x0102030405060708;
    player.Consumables = {1, 2, 3};
    player.ConsumablesPlayer = {4, 5, 6};
    player.Name = NString64("Ann");
    // The loadout is saved on its own to learn its bytes and length, so the checks below can find
    // what stands before and behind it.
    serializer.StartMessage(room);
    player.CharacterData.Save(serializer);
    const auto loadout = std::span(room).first(serializer.WriteEnd(room, false));
    std::string loadoutHex = ToHex(loadout);
    // Two-byte numbers follow the loadout and start at an even place, so an odd length is followed
    // by one zero byte.
    if (loadout.size() % 2 != 0) loadoutHex += "00";
    Replies.SyncPlayer(player, 1);
    const std::string sent = body();
    // 80 hex digits are 40 bytes, the fixed part before the loadout. The hard money, 70 or 0x46,
    // comes before the soft money, although both are numbers of the same width and easy to swap.
    EXPECT_EQ(sent.substr(0, 80),
              "0100000000000000"  // sender, to 8 bytes
              "0807060504030201"
              "22001001"  // seat, health
              "4600000000000100"
              "0500010903"        // armour, team, level, rank
              "00000000000000");  // skin, to 4 bytes
    EXPECT_EQ(sent.substr(80, loadoutHex.size()), loadoutHex);
    // Both stocks are three two-byte numbers. The name follows as its length, 3, and its letters,
    // with no closing zero counted.
    EXPECT_EQ(sent.substr(80 + loadoutHex.size(), 32),
              "010002000300"  // consumables of this life
              "040005000600"  // the whole stock
              "03416e6e");
}

TEST_F(Wire, APingTellsItsTimeBeforeTheClientRefusesIt) {
    Replies.PingInfo();
    EXPECT_EQ(ToHex(Sent), "0000000001660000");
    // Two seconds pass between sending and arrival, so a ping below 2 would mean that the time was
    // not taken on arrival.
    StepSeconds(2);
    EXPECT_THROW(Deliver(), std::logic_error);
    // The exception has already left Deliver, yet the time is stored: it has to be written before
    // the refusal.
    EXPECT_FLOAT_EQ(BattlePing::Ping, Time::Now() - BattlePing::PingStartTime);
    EXPECT_GE(BattlePing::Ping, 2);
}

TEST_F(Wire, AJoinCarriesItsKeyAndOnlyAnInputThatFiresMustArrive) {
    BattleApiTranscoder<> requests(this, nullptr);
    requests.StartPlay("P-1", 0x0a0b0c0d, Guid::Parse("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"), true);
    // The match number comes first with its low byte in front, then 01 for the flag, then the id
    // as length and letters. In the key the first three groups have their bytes reversed, 0f1e2d3c
    // becoming 3c2d1e0f, while the rest keeps its order. 25 bytes are filled up to 32, the 2000 in
    // the header.
    EXPECT_EQ(ToHex(Sent),
              "0000000001642000"
              "0d0c0b0a01"
              "03502d31"
              "3c2d1e0f5a4b78698796a5b4c3d2e1f0"
              "00000000000000");

    NetInputData input;
    input.PlayerRoomId = PlayerId(PlayerId::ClientSessionId, 2);
    requests.SendInput(input);
    EXPECT_EQ(Channel, EChannel::Unreliable);
    // The direction alone decides the channel. No trigger flag is set here, and the input goes out
    // reliably all the same.
    input.FireDirection = {0, 0, 1};
    requests.SendInput(input);
    EXPECT_EQ(Channel, EChannel::Reliable);
}

TEST_F(Wire, CountsThatReachPastTheMessageAndVectorsThatAreNoNumbersAreRefused) {
    // Behind the sender, the player and the size, the largest rewards fill the largest body that ends on its 8-byte
    // boundary.
    constexpr size_t kLargestBody = MessageHeader::kMaxBodySize / 8 * 8;
    // The six bytes are two each for the sender, the player and the size.
    constexpr size_t kLargestRewards = kLargestBody - 6;
    Replies.TakeRewards(Bytes(kLargestRewards), PlayerId(1, 0).Raw(), 1);
    EXPECT_EQ(Sent.size(), MessageHeader::SizeHeader + kLargestBody);
    // Emptied so that the check below can tell that the exception came before anything was handed
    // to Send.
    Sent.clear();
    EXPECT_ANY_THROW(Replies.TakeRewards(Bytes(kLargestRewards + 1), PlayerId(1, 0).Raw(), 1));
    EXPECT_TRUE(Sent.empty()) << "rewards that do not fit are never sent";

    Replies.TakeRewards({1, 2}, PlayerId(1, 0).Raw(), 1);
    // Behind the 8 bytes of header come two of sender and two of player, so the size starts at
    // index 12. It now claims 200 bytes where two were sent.
    Sent[12] = 200;  // the size
    EXPECT_THROW(Deliver(), SerializationError);

    Replies.SyncGameMode({}, 1);
    // In this message the play time fills the four bytes behind the header, which puts the count
    // at index 12 too. 17 is one more than the sixteen seats of a session.
    Sent[12] = 17;  // the player count
    EXPECT_THROW(Deliver(), SerializationError);

    NetShotData shot;
    shot.Source = MobId(1, 2);
    shot.Direction = {0, std::numeric_limits<float>::quiet_NaN(), 1};
    // Sending lets the NaN through; it is the receiving side that refuses it.
    Replies.SyncShot(shot, 1, 1);
    EXPECT_THROW(Deliver(), SerializationError) << "a position or direction that is no number";
}

TEST_F(Wire, ABotLogComesBackInFifthsOfASecond) {
    using enum BotLog::EEvent;
    const std::vector<BotLog> logs{{FirstLog, 10}, {Shoot, 10.5f}, {LastTragetShots, 3}, {BotLog::EEvent::Run, 12}};
    Replies.Log(NString64("Bot"), 9, 1, 4, 7, 5, 2, logs, 1);
    // Shot counts and timed entries travel in two separate lists, and the place kept with a shot
    // count lets the client put it back. Times are steps from the timed entry before, cut to whole
    // fifths: 0.5 seconds is 2.5 fifths and goes as 02, 1.5 seconds is 7.5 and goes as 07.
    EXPECT_EQ(ToHex(Sent),
              "0100000001f12000"
              "00002041"          // the first entry's time
              "0700050002000104"  // shots, hits, head shots, kills, deaths
              "0903426f74"        // level, name
              "00"                // to an even byte
              "0100"              // one shot count
              "0203"              // two entries on, three shots
              "0300"              // three timed entries
              "000a02040705"      // in fifths of a second since the one before
              "0000");
    EXPECT_EQ(Channel, EChannel::Unreliable);

    Heard client;
    DeliverTo(client);
    ASSERT_EQ(client.Calls, 1);
    EXPECT_EQ(client.BotName, NString64("Bot"));
    EXPECT_EQ(client.BotShots, 7);
    EXPECT_EQ(client.Raw, PlayerId::ClientSessionId);
    // The cut fractions add up: 2 fifths give 0.4, and 7 more give 1.8, although the last entry
    // was 2 seconds after the first. The third value is a shot count and not a time.
    const std::array data{0.0f, 0.4f, 3.0f, 1.8f};
    ASSERT_EQ(client.BotLogs.size(), logs.size());
    for (size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(client.BotLogs[i].Event, logs[i].Event);
        EXPECT_FLOAT_EQ(client.BotLogs[i].Data, data[i]) << "times count from the first entry";
    }

    // A shot count may open the log, and lends the first time.
    const std::vector<BotLog> counted{{LastTragetShots, 3}, {Shoot, 10}, {LastTragetShots, 2.9f}};
    Replies.Log(NString64(), 0, 0, 0, 0, 0, 0, counted, 1);
    // 00004040 is 3.0: the data of the opening shot count stands in the place of the first time.
    EXPECT_EQ(ToHex(std::span(Sent).subspan(8, 4)), "00004040");
    // 14 bytes come before the lists when the name is empty, so no filling byte is needed. The
    // shot is timed from 3, which gives (10 - 3) * 5 = 35 fifths, the 23 in the last row.
    EXPECT_EQ(ToHex(std::span(Sent).subspan(8 + 14, 10)),
              "0200"
              "0003"
              "0202"
              "0100"
              "2304");
    DeliverTo(client);
    ASSERT_EQ(client.BotLogs.size(), 3);
    EXPECT_EQ(client.BotLogs[0].Event, LastTragetShots);
    EXPECT_FLOAT_EQ(client.BotLogs[0].Data, 3);
    EXPECT_EQ(client.BotLogs[1].Event, Shoot);
    EXPECT_FLOAT_EQ(client.BotLogs[1].Data, 7);
    EXPECT_FLOAT_EQ(client.BotLogs[2].Data, 2) << "shots are whole";
}

TEST_F(Wire, ServerSeatsArriveAsTheClientsOwn) {
    const PlayerId serverSeat(1, 2);
    const PlayerId clientSeat(PlayerId::ClientSessionId, 2);
    // The raw id is (session + 1) * 16 + seat. Seat 2 gives 34 in session 1 and 18 in the client's
    // session 0, so no valid seat has an id below 16.
    ASSERT_EQ(serverSeat.Raw(), 34);
    ASSERT_EQ(clientSeat.Raw(), 18);
    NetPlayerData player;
    player.Id = serverSeat;

    // Each message with the byte where its seat travels, and the value that the server puts there.
    struct Case {
        std::string_view Message;
        std::function<void()> Send;
        size_t SeatByte;
        uint8_t OnTheWire;
    };
    // The seat travels in three forms: the server's raw id 34, the client's raw id 18 already
    // converted by the server, and the bare seat 2. Whichever form is used, the client has to end
    // up with the same seat. Mixing the forms up would name a seat of another session.
    const std::vector<Case> cases{
        {"SyncPlayer (raw id)", [&] { Replies.SyncPlayer(player, 1); }, 24, 34},
        {"TakeContractCounters (raw index)", [&] { Replies.TakeContractCounters(serverSeat, {}, 1); }, 46, 18},
        {"TakeEventCounters (raw index)", [&] { Replies.TakeEventCounters(serverSeat, {}, 1); }, 42, 18},
        {"InputNetLatencySync (raw index)", [&] { Replies.InputNetLatencySync(serverSeat, 1, 1); }, 12, 18},
        {"TakeKillStreaks (seat alone)", [&] { Replies.TakeKillStreaks(serverSeat, {}, 0, 0, 1); }, 14, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Message);
        each.Send();
        EXPECT_EQ(Sent.at(each.SeatByte), each.OnTheWire);
        // A new Heard for each case, so a seat left over from the case before cannot make the
        // check pass.
        Heard client;
        DeliverTo(client);
        EXPECT_EQ(client.Player, clientSeat);
    }

    Heard client;
    Replies.TakeKillStreaks(serverSeat, {}, 0, 0, 1);
    // Seats count from 0, so the capacity itself is the first number that is too high.
    Sent[14] = PlayerId::PlayersCapacity;
    EXPECT_THROW(DeliverTo(client), std::out_of_range) << "a seat past the sixteenth";
    Replies.TakeContractCounters(serverSeat, {}, 1);
    Sent[46] = 0;
    EXPECT_THROW(DeliverTo(client), std::logic_error) << "index 0 names no seat of a server session";
    // Both broken messages were refused before any part of them reached the client.
    EXPECT_EQ(client.Calls, 0);

    Replies.StatusMessage(EBattleApiMessage::StartPlay, EMessageStatus::Ok);
    // A valid message is relabelled by its type byte, as there is no call that sends this type.
    // The catch block is needed to compare the text, which names the type as a number.
    Sent[5] = static_cast<uint8_t>(EBattleClientApiMessage::MobSpawn);
    try {
        DeliverTo(client);
        ADD_FAILURE() << "a message that no server sends";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "MessageId: 114");
    }

    Replies.TakeRewards({}, serverSeat.Raw(), 1);
    // Six bytes of content, with empty rewards shown by the size 0000, and two more to reach 8.
    // The player stays 22, which is 34, and is not converted as in the cases above.
    EXPECT_EQ(ToHex(Sent),
              "0100000001f20800"
              "010022000000"
              "0000");
    DeliverTo(client);
    EXPECT_EQ(client.Raw, serverSeat.Raw()) << "the rewards' player is passed on as the server sent it";
    EXPECT_EQ(client.Entries, 0);
}

TEST_F(Wire, AWelcomeKeepsNoUpwardWindAndOnlyNpcSnapshotsNeedSomeone) {
    Heard client;
    const BattleMatchSetting duel(EntityType(0xC005), 0, EMapAppearance::Day);
    Replies.Welcome(7, 1, 0, Guid(), 1, 1, duel, {1, 2, 3}, {});
    DeliverTo(client);
    // The middle component, 2, is lost on the way; the other two arrive unchanged.
    EXPECT_EQ(client.Wind, Vec3(1, 0, 3));
    EXPECT_EQ(client.Calls, 1) << "a welcome to an empty session";

    // An empty list of characters is still passed on, since it tells the client that nobody is
    // left. For NPCs the message is sent as well, but the client's transcoder stops at a count of
    // 0.
    Replies.SyncMobs({}, 1, 1);
    DeliverTo(client);
    EXPECT_EQ(client.Calls, 2) << "characters that are all gone";
    Replies.SyncNpcs({}, 1, 1);
    EXPECT_EQ(ToHex(Sent),
              "0100000001cb0800"
              "0000803f00000000");
    DeliverTo(client);
    EXPECT_EQ(client.Calls, 2) << "no NPCs tells the client nothing";
}

TEST_F(Wire, AGameModeSendsTheSeatsOfItsMatchAndArrivesUnderTheClientsSession) {
    using EState = GameMode::EState;
    GameModeData session({EntityType(0xC005), 0, EMapAppearance::Day}, 7, true, 1, 1, 1, {}, {}, Vec3());
    session.UpdatePlayTime(1);
    session.SetState(EState::GameLoop, PlayerId(1, 1));
    session.Score.AddTeamScore(1, 0x0203);
    // The values differ from each other, so a swapped column would show in the bytes: 2 travels as
    // a float before the score, and 6, 7 and 8 follow as single bytes.
    session.Score.Table.AddScore(PlayerId(1, 1), 0x0405, 2, 6, 7, 8);
    const NetGameModeData mode(session);
    ASSERT_EQ(mode.PlayersCount(), 2) << "a duel";

    Replies.SyncGameMode(mode, 1);
    // The 02 sets how many states and table rows follow. Seat 0 has no state and an empty row,
    // seat 1 has the state 14 and the row with the scores. Zeros between the parts keep the wider
    // numbers aligned, and the body comes to 40 bytes, or 0x28.
    EXPECT_EQ(ToHex(Sent),
              "0100000001ca2800"
              "0000803f"
              "02"
              "0014"
              "00"  // play time, seats and their states
              "0000"
              "0302"
              "02"
              "000000"  // team scores, then the table's size
              "00000000"
              "0000"
              "000000"
              "000000"  // seat 0
              "00000040"
              "0504"
              "060708"
              "000000");  // seat 1

    Heard client;
    DeliverTo(client);
    const NetGameModeData& heard = client.Mode;
    // The number of seats serves to read the message and is not set in the client's copy.
    EXPECT_EQ(heard.PlayersCount(), 0);
    EXPECT_FLOAT_EQ(heard.PlayTime, 1);
    EXPECT_EQ(heard.PlayerStates[1], EState::GameLoop);
    EXPECT_EQ(heard.PlayerStates[2], EState::None) << "a seat that was not sent";
    EXPECT_EQ(heard.Score.TeamScores()[1], 0x0203);
    // The row was written for a seat of session 1 and is found here under the client's session.
    const ScoreRecord seat = heard.Score.Table.GetPlayerScore(PlayerId(PlayerId::ClientSessionId, 1));
    EXPECT_EQ(seat.Score, 0x0405);
    // The last number given to AddScore is the count of deaths.
    EXPECT_EQ(seat.Death, 8);
}

TEST_F(Wire, OnlyABotLogIsLoggedWhenSentWithItsSize) {
    // Logging is opened wide for these calls, so that a line written for one of the other two
    // messages would be caught as well.
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Trace);
    Replies.StatusMessage(EBattleApiMessage::StartPlay, EMessageStatus::Ok);
    Replies.SyncPlayer({}, 1);
    const std::vector<BotLog> logs{{BotLog::EEvent::FirstLog, 10}};
    Replies.Log(NString64("Bot"), 1, 0, 0, 0, 0, 0, logs, 1);
    Debug::UseSettings({});
    // The logged size is that of the whole message, header included. Take removes the lines it
    // counts, so the next check finds 0 only if the status and player messages logged nothing of
    // the kind.
    EXPECT_EQ(log.Take(Format("[BattleClientApiTranscoder] - Send: Log size: {0}", Sent.size())), 1);
    EXPECT_EQ(log.Take("- Send:"), 0);
}

}  // namespace battle_protocol
