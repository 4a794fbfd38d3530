/*
 * Tests the messages between the client and its services: where fields lie in a body, how bad
 * requests are answered, and how unanswered requests are repeated. Tap takes the place of the
 * transport; transcoders write into it, and the tests read the header and body back from the kept
 * bytes or hand them to a receiver. The first tests drive transcoders, routers and entries
 * directly. The Resending fixture puts the resender between the API and a Tap, lets stepped time
 * pass, and makes its replies with a second Tap.
 */
#include <nlohmann/json.hpp>

#include "engine/frame/time.h"
#include "lobby_service/messages/client_message_resender.h"
#include "lobby_service/messages/json_entries.h"
#include "profile/requests/profile_api_router.h"
#include "support/profile/lobby_test.h"

namespace lobby_service {
namespace {

/// Keeps what is sent, and counts the errors that come back.
struct Tap final : DefaultTransceiver {
    Task<ApiResponse> Send(EChannel, MessageHeader, std::span<uint8_t> buffer, int size) override {
        // Keeps a copy of the first size bytes, since the caller's buffer may be longer than the
        // message and need not outlive the call.
        Sent.emplace_back(buffer.begin(), buffer.begin() + size);
        return Answered();
    }
    void Receive(MessageHeader, std::span<const uint8_t>, int) override {}
    // The resender reports a request it gives up through this call, so Lost counts abandoned
    // requests.
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override { ++Lost; }
    // Needs at least one sent message, as back() of an empty vector is undefined.
    Bytes LastBody() const { return {Sent.back().begin() + MessageHeader::SizeHeader, Sent.back().end()}; }
    void DeliverTo(IReceiver& receiver) const {
        // The whole message is passed with the offset at which its body starts, as a receiver gets
        // it from a transport.
        receiver.Receive(MessageHeader::FromBuffer(Sent.back()), Sent.back(), MessageHeader::SizeHeader);
    }

    std::vector<Bytes> Sent;
    int Lost = 0;
};

using LobbyMessages = LobbyTest;

TEST_F(LobbyMessages, BodiesHaveTheLayoutThatPeersExpect) {
    Tap tap;
    ProfileApiTranscoder<BinarySerializer> binary(&tap, nullptr);
    StatusOf(binary.RunCheat("ab", 1, 2));
    // A text is a length byte and its characters. One zero brings the first number to offset 4,
    // the second lies at 8, and the 12 bytes used are filled up to 16.
    EXPECT_EQ(tap.LastBody(), (Bytes{2, 'a', 'b', 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    StatusOf(MmApiTranscoder<BinarySerializer>(&tap, nullptr).LaunchMatch(5, PublicId(9), "de"));
    // The player's id comes first in eight bytes and the match after it, the reverse of the order
    // of the arguments; the region "de" is not in the body.
    EXPECT_EQ(tap.LastBody(), (Bytes{9, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));

    ProfileApiTranscoder<JsonSerializer> json(&tap, nullptr);
    StatusOf(json.SkipTutorial());
    // A request without a body stays empty even in JSON, while one with an empty set of fields
    // writes braces, filled up with zeros to four bytes.
    EXPECT_TRUE(tap.LastBody().empty());
    StatusOf(json.GetDailyReward());
    EXPECT_EQ(tap.LastBody(), (Bytes{'{', '}', 0, 0}));

    // A text of 255 characters is refused before anything is sent: the count stays at the four
    // requests above, and one error is logged.
    EXPECT_EQ(StatusOf(binary.ChangeName(std::string(255, 'x'))), EMessageStatus::IncorrectArguments);
    EXPECT_EQ(tap.Sent.size(), 4u);
    EXPECT_EQ(Errors.Take(""), 1);
}

/// One message as it leaves a binary transcoder: its id in the header and its body.
struct Layout {
    std::string_view Name;
    std::function<void(Tap&)> Send;
    uint8_t Id;
    Bytes Body;
};

// Writes bytes as decimal numbers with spaces, so a failed comparison prints the two bodies in a
// form that can be compared by eye.
std::string ToText(const Bytes& bytes) {
    std::string text;
    for (const uint8_t byte : bytes) text += std::to_string(byte) + ' ';
    return text;
}

TEST_F(LobbyMessages, EveryKindOfFieldLiesWhereAPeerReadsIt) {
    // The two bytes differ, so their order shows: 0x0203 must appear as 3, 2, the low byte first.
    // The ids, amounts and hashes below follow the same idea.
    const EntityType item = EntityType::FromUid(0x0203);
    const auto requests = [](Tap& tap) { return ProfileApiTranscoder<BinarySerializer>(&tap, nullptr); };
    const auto replies = [](Tap& tap) { return ProfileClientApiTranscoder<BinarySerializer>(&tap, nullptr); };
    // The count of ticks shows as 2, 1 in the low bytes and the Utc kind as 0x40 in the highest
    // byte of the eight.
    const DateTime utc(0x0102, DateTimeKind::Utc);
    ScoreResult board;
    // Place, score and the two counts are 1, 2, 3 and 4, so a swapped pair would show. The
    // player's id 9 does not appear in the expected body at all.
    board.Me = ScoreItem(PublicId(9), 1, 2, 3, 4, utc, "n");
    board.TotalScores = 5;
    LootReward reward;
    reward.Lootbox = item;
    // In the body the amount 0x0607 comes ahead of the item's id 0x0405, and the kind follows
    // both; the cause of the reward is the last value before the filling.
    reward.Add(LootItem(EReward::Resource, EntityType::FromUid(0x0405), 0x0607));
    const auto matches = [](Tap& tap) { return MmApiTranscoder<BinarySerializer>(&tap, nullptr); };
    ClientIdentity identity;
    identity.InstallId = "i";
    identity.ProtocolVersion = 6;
    const std::vector<Layout> layouts{
        {"a short text", [&](Tap& tap) { StatusOf(requests(tap).ChangeName("ab")); }, 5, {2, 'a', 'b', 0, 0, 0, 0, 0}},
        {"an account: its kind, key, choice, then the advertising id",
         [&](Tap& tap) {
             // The choice is written ahead of the advertising id although it is passed last.
             // EBoolean::False goes out as 2, unlike a cleared bool flag, which goes out as 0.
             StatusOf(requests(tap).ConnectWithId({ETypeConnection::DeviceId, "k"}, "ad", EBoolean::False));
         },
         6,
         {6, 1, 'k', 2, 2, 'a', 'd', 0}},
        {"16 bits", [&](Tap& tap) { StatusOf(requests(tap).ChangeProfileIcon(0x0102)); }, 7, {2, 1, 0, 0, 0, 0, 0, 0}},
        {"no body at all", [&](Tap& tap) { StatusOf(requests(tap).SkipTutorial()); }, 12, {}},
        {"no fields", [&](Tap& tap) { StatusOf(requests(tap).ResetAllPerks()); }, 51, {}},
        {"32 bits",
         [&](Tap& tap) { StatusOf(requests(tap).ApplyTimeInGame(0x01020304)); },
         13,
         {4, 3, 2, 1, 0, 0, 0, 0}},
        {"an id, a byte and a flag",
         [&](Tap& tap) { StatusOf(requests(tap).UpgradeWeaponModule(item, 4, true)); },
         21,
         {3, 2, 4, 1, 0, 0, 0, 0}},
        {"a cleared flag",
         [&](Tap& tap) { StatusOf(requests(tap).ProlongTempWeapon(item, 2, false)); },
         26,
         {3, 2, 2, 0, 0, 0, 0, 0}},
        {"two enumerations",
         [&](Tap& tap) { StatusOf(requests(tap).OpenBox(ELootBoxType::Pay, 5)); },
         41,
         {1, 5, 0, 0, 0, 0, 0, 0}},
        {"the box's own id",
         [&](Tap& tap) { StatusOf(requests(tap).AccelerateBox(2, true)); },
         42,
         {2, 1, 0, 0, 0, 0, 0, 0}},
        {"a score type by its id",
         [&](Tap& tap) { StatusOf(requests(tap).MedalsClaim(BattleScoreTypeId(9))); },
         67,
         {9, 0, 0, 0, 0, 0, 0, 0}},
        {"a match and an index",
         [&](Tap& tap) { StatusOf(requests(tap).ClaimLineReward(item, 2)); },
         94,
         {3, 2, 2, 0, 0, 0, 0, 0}},
        {"two texts",
         [&](Tap& tap) { StatusOf(requests(tap).Friend_InviteToRoom("7", "r1")); },
         102,
         {1, '7', 2, 'r', '1', 0, 0, 0}},
        {"a status, under the request's message id",
         [&](Tap& tap) { replies(tap).StatusMessage(EProfileApiMessage::BuySlot, EMessageStatus::ServerFail, 0); },
         0,
         {43, 21, 0, 0, 0, 0, 0, 0}},
        {"a weapon as its raw value",
         [&](Tap& tap) { replies(tap).SyncWeapon(WeaponItem(0x0102030405060708)); },
         30,
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"an empty reward, then the cause",
         [&](Tap& tap) { replies(tap).GainedLoot(EGainLootMessageType::RunCheat, LootReward()); },
         40,
         {0, 4, 0, 0, 0, 0, 0, 0}},
        {"a reward of one item",
         [&](Tap& tap) { replies(tap).GainedLoot(EGainLootMessageType::OpenBox, reward); },
         40,
         {1, 0, 3, 2, 7, 6, 0, 0, 5, 4, static_cast<uint8_t>(EReward::Resource), 6, 0, 0, 0, 0}},
        {"a board without rows: the own row at 8 and the total after it",
         [&](Tap& tap) { replies(tap).SyncLeaderboard(item, board); },
         31,
         {3, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,    2, 0,   0, 0, 3, 0, 0, 0,
          4, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0x40, 1, 'n', 0, 0, 5, 0, 0, 0}},
        {"a duplicate profile",
         [&](Tap& tap) {
             ProfileDuplicateData duplicate;
             // The two amounts of money take four bytes apiece, while level, rank and the number
             // of weapons take one byte each. With the 8 bytes of the id and the text "x" that
             // makes 21, filled up to 24.
             std::tie(duplicate.SoftMoney, duplicate.HardMoney) = std::pair(1, 2);
             std::tie(duplicate.Level, duplicate.Rank, duplicate.BuyedWeapons) = std::tuple(3, 4, 5);
             duplicate.NickName = "x";
             replies(tap).DuplicateInfo(0x0807060504030201, duplicate);
         },
         50,
         {1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 5, 1, 'x', 0, 0, 0}},
        {"a match start: the hash at 8, the match at 12, the texts from 14",
         [&](Tap& tap) {
             // Fields do not follow the order of the arguments: the private mode, passed third, is
             // the last byte. The six texts left unset take one zero byte each between the
             // protocol version and that mode, and the region is not written.
             StatusOf(matches(tap).StartMatch(item, PublicId(9), EPrivateMode::Private, identity.InstallId,
                                              identity.ProtocolVersion, identity.AppVersion, identity.AppKey,
                                              identity.AdvertisingId, identity.AppsFlyerId, identity.SessionKey,
                                              identity.ContractKey, 0x0A0B0C0D, "de"));
         },
         2,
         {9, 0, 0, 0, 0, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 3, 2, 1, 'i', 6, 0, 0, 0, 0, 0, 0, 1}},
        {"a room's set-up",
         [&](Tap& tap) {
             // The play type lies at 12 and the match's type at 16, although the call passes them
             // the other way round.
             StatusOf(matches(tap).SetupMatch(5, PublicId(9), item, {.PlayType = EPlayType::WithoutBots}, "de"));
         },
         10,
         {9, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 3, 2, 0, 0, 0, 0, 0, 0}},
        {"a cheat, by its name alone",
         [&](Tap& tap) { StatusOf(matches(tap).RunCheat("c", 1, 2)); },
         200,
         {1, 'c', 0, 0, 0, 0, 0, 0}},
        {"an empty match list",
         [&](Tap& tap) { MmClientApiTranscoder<BinarySerializer>(&tap, nullptr).ReceiveMatches({}); },
         3,
         {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Layout& layout : layouts) {
        Tap tap;
        layout.Send(tap);
        // Stops the test when a case sends nothing, since reading the header and body below needs
        // a kept message.
        ASSERT_EQ(tap.Sent.size(), 1u) << layout.Name;
        const MessageHeader header = MessageHeader::FromBuffer(tap.Sent.back());
        // BodySize counts the zeros that fill the body up, since it is compared with the full size
        // of the expected bytes.
        EXPECT_EQ(std::tuple(header.ApiData, header.SystemData, header.MessageType, header.BodySize),
                  std::tuple(0, 1, layout.Id, layout.Body.size()))
            << layout.Name;
        EXPECT_EQ(ToText(tap.LastBody()), ToText(layout.Body)) << layout.Name;
    }
}

TEST_F(LobbyMessages, UnknownAndCutRequestsAreAnsweredServerFail) {
    Tap tap;
    PlayerProfile profile = Profile();
    ProfileStorageNull storage;
    ProfileClientApiTranscoder<BinarySerializer> replies(&tap, nullptr);
    ProfileApiRouter router({&profile, &replies, &storage}, nullptr);
    // This side only receives: it has no transport of its own, hands what it can read to the
    // router, and answers failures through ClientApi.
    ProfileApiTranscoder<BinarySerializer> host(nullptr, &router);
    host.ClientApi = &replies;
    // An account whose key is empty, an id that names no request, and a body cut short.
    for (const uint8_t type : {6, 8, 23}) {
        host.Receive(MessageHeader::Make(type, ENetworkEncoding::Binary, 1, 77), Bytes(16), MessageHeader::SizeHeader);
        // A refusal names the request's type first and then 21, the number of ServerFail, so the
        // sender can tell which request failed.
        EXPECT_EQ(tap.LastBody(), (Bytes{type, 21, 0, 0, 0, 0, 0, 0}));
        // The 77 from the request's header must return in the reply, which is how a caller matches
        // an answer to its request.
        EXPECT_EQ(MessageHeader::FromBuffer(tap.Sent.back()).ApiData, 77);
    }
    EXPECT_EQ(Errors.Take(""), 3);
}

TEST_F(LobbyMessages, AWholeProfileTravelsAsJson) {
    Tap tap;
    PlayerProfile served = Profile(), cached;
    ProfileStorageNull storage;
    ProfileClientDistributor distributor(cached, storage);
    // One transcoder plays both ends: it writes the served profile into the tap, and later reads
    // those messages and passes them to the distributor, which fills the cached profile.
    ProfileClientApiTranscoder<JsonSerializer> replies(&tap, &distributor);
    ProfileApiRouter router({&served, &replies, &storage}, nullptr);
    const auto header =
        MessageHeader::Make(static_cast<uint8_t>(EProfileApiMessage::SyncProfile), ENetworkEncoding::Json, 0);
    JsonProfileApiTranscoder entry(&router, nullptr);
    EXPECT_EQ(StatusOf(entry.RunApiAction(header, {})), EMessageStatus::Ok);
    for (const Bytes& message : tap.Sent)
        replies.Receive(MessageHeader::FromBuffer(message), message, MessageHeader::SizeHeader);
    // The profiles are compared as JSON text, so a field that the transfer loses shows up as a
    // difference.
    EXPECT_EQ(QuarnSerializableJsonExtensions::ToJson(cached), QuarnSerializableJsonExtensions::ToJson(served));
}

TEST_F(LobbyMessages, NobodyActsInAnotherPlayersName) {
    Tap tap;
    MmApiTranscoder<JsonSerializer> beyond(&tap, nullptr);
    MmClientApiTranscoder<JsonSerializer> replies(nullptr, nullptr);
    JsonMMApiTranscoder entry(&beyond, replies);
    const auto header =
        MessageHeader::Make(static_cast<uint8_t>(EMatchMakerMessage::LaunchMatch), ENetworkEncoding::Json, 0);
    const nlohmann::ordered_json body{{"publicId", 9}, {"MatchId", 5}};
    // The body speaks for player 9 while the caller is player 8, so the entry must refuse before
    // it forwards anything.
    EXPECT_EQ(StatusOf(entry.RunApiAction(header, body, &tap, "de", PublicId(8))), EMessageStatus::IncorrectArguments);
    EXPECT_TRUE(tap.Sent.empty());
    // The same body passes when the caller is player 9, which shows that the id alone caused the
    // refusal.
    EXPECT_EQ(StatusOf(entry.RunApiAction(header, body, &tap, "de", PublicId(9))), EMessageStatus::Ok);
}

// Joins an API, the resender and a Tap so that repeats can be counted under stepped time. The
// members are declared in the order in which they depend on one another: the resender refers to
// the stack, and the API points to the resender, so both are destroyed before what they use.
class Resending : public EngineTest {
public:
    Resending() {
        Resender.SetSender(&Wire);
        Resender.SetReceiver(&Wire);
    }
    void Pass(double seconds) {
        // The condition is false on purpose, so StepUntil runs for the full time and calls the
        // resender at each check. Its result says nothing here and is dropped.
        static_cast<void>(StepUntil([&] { return Resender.ProcessUnrespondedMessages(), false; }, seconds));
    }
    // Encodes the reply with a real transcoder into a separate Tap, so Wire.Sent counts requests
    // alone. The id is the request's number, which starts at 1.
    void Answer(uint32_t id, EMessageStatus status) {
        Tap server;
        ProfileClientApiTranscoder<JsonSerializer>(&server, nullptr)
            .StatusMessage(EProfileApiMessage::BuySlot, status, id);
        server.DeliverTo(Resender);
    }

    Tap Wire;
    ResendMessagesStack Stack;
    ClientMessageResender Resender{Stack, [] { return true; }};
    ProfileApiTranscoder<JsonSerializer> Api{&Resender, nullptr};
};

TEST_F(Resending, AnUnansweredRequestIsSentFourTimesAndTimesOut) {
    Task<ApiResponse> request = Api.BuySlot();
    // One message after 7 seconds, two after 9, four by 31 and the end before 33, as these tests
    // expect, fit a repeat every 8 seconds.
    Pass(31);
    EXPECT_EQ(Wire.Sent.size(), 4u);
    EXPECT_FALSE(request.IsDone());
    Pass(2);
    EXPECT_EQ(Await(std::move(request)).Status, EMessageStatus::TimeOut);
    EXPECT_EQ(Wire.Lost, 1);
}

TEST_F(Resending, AWaitReplyBringsTheResendForward) {
    Task<ApiResponse> request = Api.BuySlot();
    Answer(1, EMessageStatus{1});
    Pass(2);
    // Status 1 asks the client to wait. Two seconds are too short for the ordinary repeat, so the
    // second message can only come from that reply; a real status such as Locked then ends the
    // request.
    EXPECT_EQ(Wire.Sent.size(), 2u);
    Answer(1, EMessageStatus::Locked);
    EXPECT_EQ(Await(std::move(request)).Status, EMessageStatus::Locked);
}

TEST_F(Resending, AWaitIsReadFromTheStatusWhateverItsPrintedForm) {
    const auto text = [](std::string_view body) { return Bytes(body.begin(), body.end()); };
    // The flag tells a binary body, whose second byte is the status, from a JSON one. A wait is
    // the status 1 as a whole number, so 10, which begins with the same digit, must not match.
    const std::vector<std::tuple<std::string_view, bool, Bytes, bool>> bodies{
        {"binary", true, {43, 1, 0, 0, 0, 0, 0, 0}, true},
        {"binary, another status", true, {43, 21, 0, 0, 0, 0, 0, 0}, false},
        {"indented", false, text("{\n    \"msg\": 43,\n    \"status\": 1\n}"), true},
        {"indented, with CR LF", false, text("{\r\n  \"msg\": 43,\r\n  \"status\": 1\r\n}"), true},
        // Not a wait, by the letter of the text test, which would then end the request with a status that means
        // nothing.
        {"compact", false, text(R"({"msg":43,"status":1})"), true},
        {"followed by a comma", false, text("{\n  \"status\": 1,\n  \"msg\": 43\n}"), true},
        {"a status of ten", false, text("{\n  \"msg\": 43,\n  \"status\": 10\n}"), false},
        {"no JSON", false, text("status: 1\n"), false},
    };
    for (const auto& [name, isBinary, body, isWait] : bodies)
        EXPECT_EQ(ClientMessageResender::HasWaitStatus(isBinary, body), isWait) << name;
}

TEST_F(Resending, AWaitForARequestOutsideTheWindowIsLoggedAndChangesNothing) {
    Task<ApiResponse> request = Api.BuySlot();
    Answer(99, EMessageStatus{1});
    EXPECT_EQ(Errors.Take("unexistent slot 99"), 1);
    // Seven seconds are too short for an ordinary repeat but enough for one brought forward by a
    // wait, so a single message shows that the stray reply touched no pending request.
    Pass(7);
    EXPECT_EQ(Wire.Sent.size(), 1u) << "the pending request keeps its own time";
}

TEST_F(Resending, AFullWindowFailsItsOlderPendingHalf) {
    // The requests take the ids 1 to 63. The next one moves the window to 32 and gives up the ids
    // below that; id 1 has been answered, so 31 - 1 = 30 are lost.
    for (int sent = 0; sent < 63; ++sent) static_cast<void>(Api.BuySlot());
    Answer(1, EMessageStatus::Ok);
    static_cast<void>(Api.BuySlot());
    EXPECT_EQ(Stack.CurrentOffset(), 32u);
    EXPECT_EQ(Wire.Lost, 30);
}

TEST_F(Resending, ARequestOfTheLargestSizeIsRepeatedWhole) {
    constexpr int kLargest = MessageHeader::SizeHeader + MessageHeader::kMaxBodySize;
    const auto send = [&](int size) {
        Bytes request(size);
        // Fills the body with a changing pattern, so a repeat that is cut short or shifted differs
        // from the first message.
        for (int i = MessageHeader::SizeHeader; i < size; ++i) request[i] = static_cast<uint8_t>(i * 7);
        // The size in the header is held at the largest legal body, so for the oversized request
        // it is the length of the buffer that goes over the limit and not the header.
        const auto header =
            MessageHeader::Make(static_cast<uint8_t>(EProfileApiMessage::BuySlot), ENetworkEncoding::Json,
                                std::min(size, kLargest) - MessageHeader::SizeHeader);
        header.Write(request);
        return Resender.Send(EChannel::Reliable, header, request, size);
    };
    Task<ApiResponse> largest = send(kLargest);
    Pass(9);
    ASSERT_EQ(Wire.Sent.size(), 2u);
    EXPECT_EQ(Wire.Sent[1].size(), static_cast<size_t>(kLargest));
    EXPECT_EQ(Wire.Sent[1], Wire.Sent[0]);

    // One byte over the stack's limit is refused by an exception and logged, and the count of sent
    // messages stays at two.
    EXPECT_THROW(Await(send(ResendMessagesStack::MaxMessageSize + 1)), std::length_error);
    EXPECT_EQ(Wire.Sent.size(), 2u);
    EXPECT_EQ(Errors.Take(""), 1);
}

}  // namespace
}  // namespace lobby_service
