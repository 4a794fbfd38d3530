/*
 * Posts messages through a transcoder into an in-memory loop back and checks what arrives, along
 * with header bytes, size limits and the files a sniffer writes. A message goes from Post to the
 * transcoder's sender, which is the loop back itself or a sniffer placed in front of it. It waits
 * in the loop back until a Step has passed and ReadMessages hands it to Receive, which adds a line
 * to the list the tests compare. Reading before the Step delivers nothing, so the order of those
 * calls matters.
 */
#include <nlohmann/json.hpp>

#include "engine/frame/time.h"
#include "engine/platform/files.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/messages/binary_loop_back.h"
#include "framework/messages/sniffer.h"
#include "framework/messages/transcoder.h"
#include "framework/serialization/binary_serializer.h"
#include "support/engine/engine_test.h"

namespace framework {
namespace {

using Heard = std::vector<std::string>;

/// Sends messages of equal bytes, and notes each one that arrives with the request that was current.
class ByteTranscoder final : public ATranscoder<BinarySerializer, Heard> {
public:
    using ATranscoder::ATranscoder;

    // The bytes go in through the cursor with no length or mark of their own, so one byte pads to
    // a body of 8.
    void Post(uint8_t type, uint8_t value, size_t count = 1) {
        StartBody().Cursor().WriteBytes(Bytes(count, value));
        EXPECT_TRUE(SendBody(type, EChannel::Reliable).Result().IsOk());
    }
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override {
        // A body that does not fit its buffer makes ReadBody return false, and then nothing is
        // noted.
        if (!ReadBody(header, buffer, offset)) return;
        Receiver->push_back(
            Format("{0}={1} for {2}", header.MessageType, Serializer.GetByte(""), CurrentMessage::Get()));
    }
};

struct Messages : EngineTest {
    Messages() { LoopBack.SetReceiver(&Transcoder); }

    // Order matters: Transcoder takes the addresses of the two members above it, so it is built
    // last and destroyed first.
    Heard Arrived;
    BinaryLoopBack LoopBack;
    ByteTranscoder Transcoder{&LoopBack, &Arrived};
};

TEST_F(Messages, HeaderHasItsBytesAndItsText) {
    auto header = MessageHeader::Make(104, ENetworkEncoding::Binary, 48, 7);
    Bytes bytes(8);
    header.Write(bytes);
    // Low byte first: 7 takes four bytes, then come 01 for the encoding, 68 for type 104 and 3000
    // for size 48.
    EXPECT_EQ(ToHex(bytes), "0700000001683000");
    EXPECT_EQ(MessageHeader::FromBuffer(bytes), header);
    header.SetIsSystemMessage(true);
    // The system flag adds 4 to the encoding's 1, giving 5. The text leaves out the body size, so
    // the header parsed back has size 0.
    EXPECT_EQ(header.ToString(), "{\t\"ApiData\": 7,\t\"SystemData\": 5,\t\"MessageType\": 104}");
    EXPECT_EQ(MessageHeader::FromJson(nlohmann::ordered_json::parse(header.ToString())), (MessageHeader{7, 5, 104, 0}));
    EXPECT_THROW(MessageHeader::FromJson(nlohmann::ordered_json::parse(R"({"ApiData": 7, "SystemData": 0})")),
                 SerializationError);
    EXPECT_EQ((MessageHeader{.BodySize = 65'528}).SizeWithHeader(), 65'536);  // not wrapped round to 0
}

TEST_F(Messages, LoopBackDeliversNextFrameKnowingTheRequest) {
    Transcoder.Post(5, 1);
    Transcoder.SendEmptyMessage(6, EChannel::Unreliable).Result();  // too short for its receiver
    Transcoder.Post(0, 21);
    Transcoder.Post(7, 2, 9);
    Transcoder.Post(0, 22);
    LoopBack.ReadMessages();
    EXPECT_TRUE(Arrived.empty());

    Step();
    LoopBack.ReadMessages();
    LoopBack.ReadMessages();
    // A message's request is the value of the next type 0 message queued behind it: 5 gets 21 and
    // 7 gets 22, though both were posted later. The empty message leaves an error but no line, and
    // does not stop those after it. The second read finds nothing left.
    EXPECT_EQ(Arrived, (Heard{"5=1 for 21", "0=21 for 21", "7=2 for 22", "0=22 for 22"}));
    EXPECT_EQ(Errors.Take("pass the end"), 1);
}

TEST_F(Messages, LoopBackDeliversNextFrameWhateverItsDelay) {
    struct Case {
        int Asked;
        int Kept;  // frames, clamped
    };
    // The delay is held between 1 and 6, so 0 becomes 1 and 9 becomes 6.
    for (const auto [asked, kept] : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{6, 6}, Case{9, 6}}) {
        SCOPED_TRACE(asked);
        Heard arrived;
        BinaryLoopBack loopBack(asked);
        EXPECT_EQ(loopBack.Delay(), kept);
        ByteTranscoder transcoder{&loopBack, &arrived};
        loopBack.SetReceiver(&transcoder);
        transcoder.Post(5, 1);
        loopBack.ReadMessages();
        EXPECT_TRUE(arrived.empty());
        Step();
        loopBack.ReadMessages();
        EXPECT_EQ(arrived.size(), 1u);
    }
}

TEST_F(Messages, OversizedMessagesAreRefusedAndShortOnesDropped) {
    EXPECT_THROW(Transcoder.Post(1, 0, 65'528), SerializationError) << "the largest body is 65,527 bytes";
    // With its header this queues 65,528 bytes. The next message needs 16 more, which the queue
    // refuses without losing the first.
    Transcoder.Post(1, 3, 65'520);
    EXPECT_THROW(Transcoder.Post(2, 0), std::length_error);
    Step();
    LoopBack.ReadMessages();
    // The header claims 9 bytes, but only 8 follow the offset.
    Transcoder.Receive(MessageHeader::Make(9, ENetworkEncoding::Binary, 9), Bytes(16), 8);
    EXPECT_FALSE(MessageHeader::TryFromMessage(Bytes(7)));
    EXPECT_EQ(Arrived, Heard{"1=3 for 255"});
    EXPECT_EQ(Errors.Take("Dropped"), 2);
}

TEST_F(Messages, SnifferCapturesAndForwards) {
    const TemporaryFolder folder;
    Sniffer sniffer("eu", folder.Path(), true);
    sniffer.SetSender(&LoopBack);
    Transcoder.SetSender(&sniffer);
    Transcoder.Post(4, 9);
    Step();
    LoopBack.ReadMessages();
    // Eight bytes of header, then the 9 and seven bytes of padding; the 16 in the name counts
    // both.
    EXPECT_EQ(ToHex(Files::Read(folder.PathOf("eu-send-4-data-16.bin"))), "00000000010408000900000000000000");
    EXPECT_EQ(Arrived.size(), 1u);
    EXPECT_EQ(sniffer.State(), ETransceiverState::Connected);
}

TEST_F(Messages, SnifferCountsItsFileNamesOnOneClockAcrossAChangeOfTheLocalTime) {
    const TemporaryFolder folder;
    Time::UseSteppedClock(kStartUtc, 3600);
    Sniffer sniffer("eu", folder.Path(), false);
    sniffer.SetSender(&LoopBack);
    Transcoder.SetSender(&sniffer);
    Transcoder.Post(4, 9);
    // Summer time ends: the local clock goes back an hour while two seconds pass.
    Time::UseSteppedClock(kStartUtc + 2, 0);
    sniffer.Send("ab");
    EXPECT_TRUE(Files::Exists(folder.PathOf("0-eu-send-0-4-data-16.bin")));
    // Two bytes are too few for a header, so its parts of the name become x. The leading 2000 is
    // the milliseconds elapsed; local time would have gone back 3,598 seconds.
    EXPECT_EQ(Files::ReadText(folder.PathOf("2000-eu-send-x-x-x-x-2.bin")), "ab");
}

}  // namespace
}  // namespace framework
