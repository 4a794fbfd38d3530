/*
 * Drives the lobby's HTTP messaging without a network. Requests enter the handshake, which passes
 * them to the peer, and the peer writes envelopes into two lists that the tests empty as a post
 * would; replies go back in through HttpProtocol. Other tests put a recording sender or receiver
 * at one end, to check the repeated connect and the handling of an oversized reply. The address
 * test stands apart and looks at the profile server's settings alone.
 */
#include <gmock/gmock.h>

#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "gamedata/runtime/system_message.h"
#include "net/http/client_handshake.h"
#include "net/http/http_protocol.h"
#include "net/manager/network_manager.h"
#include "support/profile/lobby_test.h"

namespace net {
namespace {

using testing::HasSubstr;
using testing::Not;

// SYSTEM is a placeholder that AcceptConnect replaces with the number for a system message, so the
// flag's layout is not repeated here.
constexpr std::string_view kConnected =
    R"([{"Header": {"ApiData": 0, "SystemData": SYSTEM, "MessageType": 0}, "Data": {"session": "s3cret"}}])";

class LobbyTransport : public LobbyTest {
public:
    LobbyTransport() {
        // The quote inside the key shows whether it is escaped in the JSON that goes out.
        NetworkManager::UserAuthorizedId() = ConnectionId(ETypeConnection::DeviceId, "a\"key");
        Peer.SetOutput(&SystemMessages, &Messages);
        Peer.SetReceiver(&Handshake);
    }

    /// What a post would take: the system messages if any, else the others; both lists are emptied.
    std::vector<std::string> TakeEnvelopes() {
        auto system = std::exchange(SystemMessages, {});
        auto others = std::exchange(Messages, {});
        return system.empty() ? others : system;
    }

    // The message has no body: the buffer is just the header's size, and that size is also the
    // count passed on. The task is dropped because the tests look at the envelopes instead.
    void Request(uint8_t type) {
        Bytes buffer(MessageHeader::SizeHeader);
        static_cast<void>(Handshake.Send(EChannel::Reliable, MessageHeader::Make(type, ENetworkEncoding::Json, 0),
                                         buffer, MessageHeader::SizeHeader));
    }

    void AcceptConnect() {
        MessageHeader system;
        system.SetIsSystemMessage(true);
        std::string reply(kConnected);
        // The 6 is the length of the word SYSTEM.
        HttpProtocol().ProcessResponse(Peer, reply.replace(reply.find("SYSTEM"), 6, std::to_string(system.SystemData)));
    }

    // The order of these members matters: the peer holds pointers to the two lists and the
    // handshake is built on the peer, so each is declared before what uses it and destroyed after
    // it.
    std::vector<std::string> SystemMessages, Messages;
    HttpPeer Peer{[] { return "lobby"; }, 80};
    AClientHandshake<JsonSerializer> Handshake{Peer};
};

TEST_F(LobbyTransport, HoldsRequestsUntilTheSessionIsOpenAndKeepsItsKeysOutOfTheLog) {
    const LogCapture log(ELogSeverity::Trace);
    Request(7);
    Request(8);
    const auto connects = TakeEnvelopes();
    // Two requests were made, yet what goes out is a single connect; both wait for the session.
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_THAT(connects[0], HasSubstr(R"("ConnectionId": "DeviceId:a\"key")"));

    AcceptConnect();
    const auto requests = TakeEnvelopes();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], HasSubstr("\"MessageType\": 7"));
    EXPECT_THAT(requests[1], HasSubstr(R"("Session": "s3cret")"));
    // The log is captured at trace level from the start, so it covers both the connect with the
    // key and the reply with the session.
    EXPECT_THAT(log.Lines(), testing::Each(Not(testing::AnyOf(HasSubstr("s3cret"), HasSubstr("a\"key")))));

    // Losing the peer must reach the handshake and also clear the session, which is read through a
    // static call and so is not tied to this peer.
    Peer.SetState(ETransceiverState::Disconnected);
    EXPECT_EQ(Handshake.State(), ETransceiverState::Disconnected);
    EXPECT_EQ(HttpPeer::Session(), "");
}

TEST_F(LobbyTransport, AnAbandonedRequestDoesNotRunAtTheNextConnect) {
    Request(7);
    // Takes the connect away, so that anything left in the peer at the end would be the abandoned
    // request.
    TakeEnvelopes();
    Handshake.DropHeldMessages();
    AcceptConnect();
    EXPECT_FALSE(Peer.HasMessages());
}

/// Keeps the types of what it is given to send.
struct Outbox final : ISender {
    // Notes the type and answers immediately, so nothing waits on a reply.
    Task<ApiResponse> Send(EChannel, MessageHeader header, std::span<uint8_t>, int) override {
        Sent.push_back(header.MessageType);
        return Answered();
    }
    void SetReceiver(IReceiver*) override {}

    std::vector<uint8_t> Sent;
};

TEST_F(LobbyTransport, AFirstStartToldToWaitAsksForItsAccountAgain) {
    Outbox outbox;
    ConnectRepeater repeater;
    repeater.SetSender(&outbox);
    const auto system = [](ESystemMessage type) {
        MessageHeader header = MessageHeader::Make(static_cast<uint8_t>(type), ENetworkEncoding::Json, 0);
        header.SetIsSystemMessage(true);
        return header;
    };
    // The header goes along twice, as an argument and written into the buffer, as the repeater has
    // to send the same bytes again later.
    Bytes connect(MessageHeader::SizeHeader);
    system(ESystemMessage::CreateAccount).Write(connect);
    static_cast<void>(
        repeater.Send(EChannel::Reliable, system(ESystemMessage::CreateAccount), connect, MessageHeader::SizeHeader));
    // Stands for the server's word to wait; the repeat comes after some time has been stepped, not
    // from this call.
    repeater.Receive(system(ESystemMessage::SessionNotReady), {}, 0);
    StepSeconds(0.2);
    const auto createAccount = static_cast<uint8_t>(ESystemMessage::CreateAccount);
    // Exactly two: the first send and one repeat of the same type.
    EXPECT_THAT(outbox.Sent, testing::ElementsAre(createAccount, createAccount));
}

TEST_F(LobbyTransport, ACustomServerGetsThePortOnlyWhenItNamesNone) {
    for (const auto& [server, address] :
         {std::pair("box", "https://box:44379/profile/x"), {"box:9443", "https://box:9443/profile/x"}}) {
        // Set before the component is added, and it must win over the profile_url given below.
        Prefs::SetString(NetworkManagerSettings::CustomServerKey, server);
        Object& holder = Object::Create("Settings");
        holder.Add<NetworkManagerSettings>();
        NetworkManagerSettings::ReFillFromInitData(InitData::FromJson(R"({"profile_url": "https://other"})"));
        EXPECT_EQ(NetworkManagerSettings::ProfileServerHost(), address);
        // Removes the component at once, so the next round starts with a new one and the other
        // server name.
        holder.DestroyImmediate();
    }
}

TEST_F(LobbyTransport, AReplyTooLongForItsHeaderIsDroppedAndTheRestStillArrive) {
    struct Recorder final : IReceiver {
        void Receive(MessageHeader header, std::span<const uint8_t> buffer, int) override {
            Got.emplace_back(header.MessageType, buffer.size());
        }
        void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override {}
        void SetSender(ISender*) override {}
        std::vector<std::pair<uint8_t, size_t>> Got;
    } recorder;
    HttpPeer peer{[] { return "lobby"; }, 80};
    peer.SetReceiver(&recorder);
    const auto element = [](int type, const std::string& text) {
        return R"({"Header": {"ApiData": 0, "SystemData": 0, "MessageType": )" + std::to_string(type) +
               R"(}, "Data": {"text": ")" + text + "\"}}";
    };
    // The body is measured in compact form, where the wrapping takes 11 bytes. This text therefore
    // fills a body to exactly the limit, and one more letter goes over it.
    const std::string fits(MessageHeader::kMaxBodySize - std::string_view(R"({"text":""})").size(), 'x');
    HttpProtocol().ProcessResponse(
        peer, "[" + element(5, fits + "x") + "," + element(6, fits) + "," + element(7, "short") + "]");
    // Message 5 is one byte too long and is missing; 6, at the limit, and 7, after it, arrive. The
    // sizes are those of the compact body, 16 bytes for the short one, not of the spaced text
    // sent.
    EXPECT_THAT(recorder.Got,
                testing::ElementsAre(std::pair(uint8_t{6}, static_cast<size_t>(MessageHeader::kMaxBodySize)),
                                     std::pair(uint8_t{7}, std::string_view(R"({"text":"short"})").size())));
    EXPECT_EQ(Errors.Take("a message of " + std::to_string(MessageHeader::kMaxBodySize + 1) + " bytes is too long"), 1);
}

}  // namespace
}  // namespace net
