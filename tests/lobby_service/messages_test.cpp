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
        Sent.emplace_back(buffer.begin(), buffer.begin() + size);
        return Answered();
    }
    void Receive(MessageHeader, std::span<const uint8_t>, int) override {}
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override { ++Lost; }
    Bytes LastBody() const { return {Sent.back().begin() + MessageHeader::SizeHeader, Sent.back().end()}; }
    void DeliverTo(IReceiver& receiver) const {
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
    EXPECT_EQ(tap.LastBody(), (Bytes{2, 'a', 'b', 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    StatusOf(MmApiTranscoder<BinarySerializer>(&tap, nullptr).LaunchMatch(5, PublicId(9), "de"));
    EXPECT_EQ(tap.LastBody(), (Bytes{9, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));

    ProfileApiTranscoder<JsonSerializer> json(&tap, nullptr);
    StatusOf(json.SkipTutorial());
    EXPECT_TRUE(tap.LastBody().empty());
    StatusOf(json.GetDailyReward());
    EXPECT_EQ(tap.LastBody(), (Bytes{'{', '}', 0, 0}));

    EXPECT_EQ(StatusOf(binary.ChangeName(std::string(255, 'x'))), EMessageStatus::IncorrectArguments);
    EXPECT_EQ(tap.Sent.size(), 4u);
    EXPECT_EQ(Errors.Take(""), 1);
}

TEST_F(LobbyMessages, UnknownAndCutRequestsAreAnsweredServerFail) {
    Tap tap;
    PlayerProfile profile = Profile();
    ProfileStorageNull storage;
    ProfileClientApiTranscoder<BinarySerializer> replies(&tap, nullptr);
    ProfileApiRouter router({&profile, &replies, &storage}, nullptr);
    ProfileApiTranscoder<BinarySerializer> host(nullptr, &router);
    host.ClientApi = &replies;
    for (const uint8_t type : {8, 23}) {
        host.Receive(MessageHeader::Make(type, ENetworkEncoding::Binary, 1, 77), Bytes(16), MessageHeader::SizeHeader);
        EXPECT_EQ(tap.LastBody(), (Bytes{type, 21, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(MessageHeader::FromBuffer(tap.Sent.back()).ApiData, 77);
    }
    EXPECT_EQ(Errors.Take(""), 2);
}

TEST_F(LobbyMessages, AWholeProfileTravelsAsJson) {
    Tap tap;
    PlayerProfile served = Profile(), cached;
    ProfileStorageNull storage;
    ProfileClientDistributor distributor(cached, storage);
    ProfileClientApiTranscoder<JsonSerializer> replies(&tap, &distributor);
    ProfileApiRouter router({&served, &replies, &storage}, nullptr);
    const auto header =
        MessageHeader::Make(static_cast<uint8_t>(EProfileApiMessage::SyncProfile), ENetworkEncoding::Json, 0);
    JsonProfileApiTranscoder entry(&router, nullptr);
    EXPECT_EQ(StatusOf(entry.RunApiAction(header, {})), EMessageStatus::Ok);
    for (const Bytes& message : tap.Sent)
        replies.Receive(MessageHeader::FromBuffer(message), message, MessageHeader::SizeHeader);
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
    EXPECT_EQ(StatusOf(entry.RunApiAction(header, body, &tap, "de", PublicId(8))), EMessageStatus::IncorrectArguments);
    EXPECT_TRUE(tap.Sent.empty());
    EXPECT_EQ(StatusOf(entry.RunApiAction(header, body, &tap, "de", PublicId(9))), EMessageStatus::Ok);
}

class Resending : public EngineTest {
public:
    Resending() {
        Resender.SetSender(&Wire);
        Resender.SetReceiver(&Wire);
    }
    void Pass(double seconds) {
        static_cast<void>(StepUntil([&] { return Resender.ProcessUnrespondedMessages(), false; }, seconds));
    }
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
    EXPECT_EQ(Wire.Sent.size(), 2u);
    Answer(1, EMessageStatus::Locked);
    EXPECT_EQ(Await(std::move(request)).Status, EMessageStatus::Locked);
}

TEST_F(Resending, AFullWindowFailsItsOlderPendingHalf) {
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
        for (int i = MessageHeader::SizeHeader; i < size; ++i) request[i] = static_cast<uint8_t>(i * 7);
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

    EXPECT_THROW(Await(send(ResendMessagesStack::MaxMessageSize + 1)), std::length_error);
    EXPECT_EQ(Wire.Sent.size(), 2u);
    EXPECT_EQ(Errors.Take(""), 1);
}

}  // namespace
}  // namespace lobby_service
