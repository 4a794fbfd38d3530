/*
 * Runs battle connections over real UDP sockets on loopback, with the host and its clients in one
 * process. The fixture is the handler and receiver for both ends, so accepted peers, messages and
 * broken connections gather in its members, and nothing moves unless a test pumps the two
 * protocols. After the plain cases of delivery and farewell, a relay and raw sockets send the host
 * forged or unproven datagrams. The last tests cover the limits for one address and the failures
 * at start.
 */
#include "net/udp/reliable_udp.h"

#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <unistd.h>

#include "support/engine/web_server_stub.h"
#include "support/net/connect_flood.h"

namespace net {
namespace {

/// Both ends of one battle connection in this process, on loopback.
class ReliableUdp : public EngineTest, public INetworkConnectionHandler, public IReceiver {
public:
    // The peer is given its receiver here, before it can deliver anything, and is kept so that
    // tests can act from the host's side.
    void Host_NewPeerConnected(const std::shared_ptr<Peer>& peer) override {
        peer->SetReceiver(this);
        Accepted.push_back(peer);
    }
    void Client_ConnectionEstablished(const std::shared_ptr<Peer>&) override {}
    // Host and clients share this handler, so the count does not say which end reported; tests
    // tell it from who disconnected.
    void ConnectionBroken(const std::shared_ptr<Peer>&) override { ++Broken; }
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override {
        // Keeps the body alone: the buffer begins with the header and offset marks where the body
        // starts.
        Heard.emplace_back(header.MessageType, std::vector<uint8_t>(buffer.begin() + offset, buffer.end()));
    }
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override {}
    void SetSender(ISender*) override {}

    // Repeats a full round for both ends until done holds or the wait gives up. What runs
    // alongside goes first, so datagrams that it passes on can be read in the same round.
    bool Pump(const std::function<bool()>& done, const std::function<void()>& alongside = [] {}) {
        return WaitReallyUntil([&] {
            alongside();
            Host.ProcessIncomingEvents(false);
            Client.ProcessIncomingEvents(false);
            Host.ProcessOutgoingEvents();
            Client.ProcessOutgoingEvents();
            return done();
        });
    }

    /// A message whose header announces `bodySize` bytes, of which `sent` go out.
    void Send(uint8_t type, int bodySize, int sent) {
        // The buffer is large enough for the announced body and for what is sent, so a count that
        // disagrees with the header still stays within it.
        Bytes buffer(MessageHeader::SizeHeader + std::max(bodySize, sent));
        MessageHeader::Make(type, ENetworkEncoding::Binary, bodySize).Write(buffer);
        // Each byte holds the low eight bits of its own position, so bytes lost or moved in a long
        // message would show.
        for (size_t at = MessageHeader::SizeHeader; at < buffer.size(); ++at) buffer[at] = static_cast<uint8_t>(at);
        static_cast<void>(Connection->Send(EChannel::Reliable, {}, buffer, sent));
    }

    // Declared ahead of Host, whose initializer uses it.
    uint16_t Port = FindFreePort();
    ReliableUdpProtocol Host{*this, Port};
    ReliableUdpProtocol Client{*this, 0};
    std::shared_ptr<Peer> Connection;
    std::vector<std::shared_ptr<Peer>> Accepted;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> Heard;
    int Broken = 0;
};

TEST_F(ReliableUdp, DeliversInOrderAndWholeAndDropsWhatIsShorterThanItsHeaderSays) {
    Host.Start(true);
    Client.Start(false);
    Connection = Client.CreatePeer([] { return "127.0.0.1"; }, Port);
    ASSERT_TRUE(Connection);
    ASSERT_TRUE(Pump([&] { return !Accepted.empty() && Connection->State() == ETransceiverState::Connected; }));

    constexpr int kLong = 20'000;  // many datagrams
    Send(1, kLong, MessageHeader::SizeHeader + kLong);
    // Five bytes are too few for a header, which is one of the two messages to be dropped.
    Send(2, 0, 5);
    // Announces 100 body bytes and brings 20, so it must be dropped as well.
    Send(3, 100, MessageHeader::SizeHeader + 20);
    Send(4, 3, MessageHeader::SizeHeader + 3);
    // Message 4 was sent last on the same reliable channel, so once two messages are heard the two
    // faulty ones have already been passed over.
    ASSERT_TRUE(Pump([&] { return Heard.size() == 2; }));

    EXPECT_EQ(Heard[0].first, 1);
    ASSERT_EQ(Heard[0].second.size(), static_cast<size_t>(kLong));
    // Body byte 19999 was written at buffer position 19999 plus the header size, and holds that
    // position's low eight bits.
    EXPECT_EQ(Heard[0].second[kLong - 1], static_cast<uint8_t>(kLong - 1 + MessageHeader::SizeHeader));
    EXPECT_EQ(Heard[1].first, 4);
    // The length is reported as an error, yet the message is delivered whole.
    EXPECT_EQ(Errors.Take("very long"), 1);
    EXPECT_EQ(Errors.Take("too few for a header"), 1);
    EXPECT_EQ(Errors.Take("announces 100 body bytes but has 20"), 0)
        << "a peer's second error of the minute is only counted";

    Connection->Disconnect();
    // The end that disconnects changes state immediately, without waiting for the other side.
    EXPECT_EQ(Connection->State(), ETransceiverState::Disconnected);
    EXPECT_TRUE(Pump([&] { return Broken == 1; })) << "the host hears of it";
}

TEST_F(ReliableUdp, AConnectionLostWhileMessagesAreIgnoredIsStillReportedBroken) {
    Host.Start(true);
    Client.Start(false);
    Connection = Client.CreatePeer([] { return "127.0.0.1"; }, Port);
    ASSERT_TRUE(Connection);
    ASSERT_TRUE(Pump([&] { return !Accepted.empty() && Connection->State() == ETransceiverState::Connected; }));

    Connection->Disconnect();
    // Were it lost with the frame's messages, its peer would take the messages of the next connection in its slot.
    EXPECT_TRUE(WaitReallyUntil([&] {
        // True makes the host ignore messages in this round. The client is not pumped, so the
        // break must be seen from what Disconnect itself sent.
        Host.ProcessIncomingEvents(true);
        return Broken == 1;
    }));
    EXPECT_EQ(Accepted[0]->State(), ETransceiverState::Disconnected);
}

TEST_F(ReliableUdp, AHostThatLetsAPeerGoDeliversWhatItSentFirst) {
    Host.Start(true);
    Client.Start(false);
    Connection = Client.CreatePeer([] { return "127.0.0.1"; }, Port);
    ASSERT_TRUE(Connection);
    // The client's own peer also needs a receiver here, since this time the message travels from
    // the host.
    Connection->SetReceiver(this);
    ASSERT_TRUE(Pump([&] { return !Accepted.empty() && Connection->State() == ETransceiverState::Connected; }));

    // The client is busy elsewhere while the host sends its last words and lets it go.
    Bytes last(MessageHeader::SizeHeader + 3);
    MessageHeader::Make(7, ENetworkEncoding::Binary, 3).Write(last);
    static_cast<void>(Accepted[0]->Send(EChannel::Reliable, {}, last, static_cast<int>(last.size())));
    // Called right after the send, with no pumping between, so the message is still to be
    // delivered when the host lets go.
    Accepted[0]->Disconnect();
    EXPECT_EQ(Accepted[0]->State(), ETransceiverState::Disconnected);

    // The client learns of the end through its connection's state; the message must have come
    // before that.
    EXPECT_TRUE(Pump([&] { return Connection->State() == ETransceiverState::Disconnected; }));
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0].first, 7);
    Host.ProcessIncomingEvents(false);  // the last of the farewell, which the host takes without a word
    EXPECT_EQ(Broken, 1) << "only the client reports its connection broken";
}

/// Passes datagrams between a client and a host on loopback, and sends the host datagrams of its own making from the
/// same address, as anybody on the way could.
class Relay : Pinned {
public:
    explicit Relay(uint16_t hostPort) : _host(Loopback(hostPort)) {
        socklen_t size = sizeof _own;
        // Port 0 in the address lets the system choose a free port, and getsockname then writes
        // the chosen one back into _own for Port to give out.
        if (bind(_socket, Raw(_own), size) != 0) throw std::runtime_error("No UDP port is free");
        getsockname(_socket, Raw(_own), &size);
    }
    ~Relay() { close(_socket); }

    uint16_t Port() const { return ntohs(_own.sin_port); }

    void Pump() {
        uint8_t data[2048];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        // Takes whatever is waiting without blocking and ends when recvfrom returns -1. An empty
        // datagram counts 0 and does not end the loop.
        for (ssize_t count; (count = recvfrom(_socket, data, sizeof data, MSG_DONTWAIT, Raw(from), &size)) >= 0;) {
            // Both sides share the loopback address, so the port alone tells them apart.
            const bool isFromHost = from.sin_port == _host.sin_port;
            if (!isFromHost && count >= 2) {
                _client = from;
                // The first two bytes are ENet's header in network order, so 0x12 and 0x34 give
                // 0x1234. The latest one is kept for ForgeDisconnect, which needs the connection's
                // numbers.
                _clientHeader = static_cast<uint16_t>(data[0] << 8 | data[1]);
            }
            sendto(_socket, data, count, 0, Raw(isFromHost ? _client : _host), sizeof from);
        }
    }

    /// A disconnect in the name of the client's connection, with a checksum that starts from no connection's id or
    /// with none.
    void ForgeDisconnect(bool withChecksum) {
        // Keeps the session bits and the peer's number and clears the flags above them: 0x9001
        // becomes 0x1001. Without the sent-time flag, ENet expects no time field after the two
        // bytes.
        constexpr auto kNamesTheConnection =
            static_cast<uint16_t>(ENET_PROTOCOL_HEADER_SESSION_MASK) | ENET_PROTOCOL_MAXIMUM_PEER_ID;
        const uint16_t header = ENET_HOST_TO_NET_16(_clientHeader & kNamesTheConnection);
        ENetProtocolDisconnect disconnect{};
        disconnect.header.command = ENET_PROTOCOL_COMMAND_DISCONNECT;
        // ENet uses this channel number for commands that concern the connection and not one of
        // its channels.
        disconnect.header.channelID = 0xFF;
        enet_uint32 checksum = 0;
        const size_t checksumBytes = withChecksum ? sizeof checksum : 0;
        std::vector<uint8_t> datagram(sizeof header + checksumBytes + sizeof disconnect);
        std::memcpy(datagram.data(), &header, sizeof header);
        std::memcpy(datagram.data() + sizeof header + checksumBytes, &disconnect, sizeof disconnect);
        if (withChecksum) {
            const ENetBuffer whole{.data = datagram.data(), .dataLength = datagram.size()};
            // Taken over the whole datagram while the checksum's own place still holds zeros from
            // the vector; the result is then written into that place.
            checksum = enet_crc32(&whole, 1);
            std::memcpy(datagram.data() + sizeof header, &checksum, sizeof checksum);
        }
        // Leaves through the relay's socket, so the host sees the same source address as for the
        // client's real datagrams.
        sendto(_socket, datagram.data(), datagram.size(), 0, Raw(_host), sizeof _host);
    }

private:
    static sockaddr* Raw(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }
    static sockaddr_in Loopback(uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

    int _socket = socket(AF_INET, SOCK_DGRAM, 0);
    // The constructor's body needs both the open socket and this address, with the port still
    // zero, when it binds.
    sockaddr_in _own = Loopback(0);
    sockaddr_in _host;
    sockaddr_in _client{};
    uint16_t _clientHeader = 0;
};

TEST_F(ReliableUdp, AConnectionTakesNoOrdersFromDatagramsThatItsOtherEndDidNotSend) {
    Relay relay(Port);
    const auto pumpRelay = [&] { relay.Pump(); };
    Host.Start(true);
    Client.Start(false);
    // The client is given the relay's port, so both directions pass through the relay and it gets
    // to see the client's header.
    Connection = Client.CreatePeer([] { return "127.0.0.1"; }, relay.Port());
    ASSERT_TRUE(Connection);
    ASSERT_TRUE(
        Pump([&] { return !Accepted.empty() && Connection->State() == ETransceiverState::Connected; }, pumpRelay));

    // Done only once connected, because the forged header is copied from what the client has sent
    // so far.
    for (const bool withChecksum : {false, true}) relay.ForgeDisconnect(withChecksum);
    Send(5, 0, MessageHeader::SizeHeader);
    // The forged datagrams went to the host before the message did. Waiting for either outcome
    // means that an accepted forgery ends the wait too and fails the checks below.
    EXPECT_TRUE(Pump([&] { return !Heard.empty() || Broken > 0; }, pumpRelay));
    EXPECT_EQ(Broken, 0);
    EXPECT_EQ(Accepted[0]->State(), ETransceiverState::Connected);
    ASSERT_EQ(Heard.size(), 1u) << "the connection still carries messages";
    EXPECT_EQ(Heard[0].first, 5);
}

TEST_F(ReliableUdp, AFloodOfConnectsFromOtherAddressesLeavesRoomForAPlayer) {
    constexpr size_t kMoreThanTheHostHolds = 5000;
    Host.Start(true);
    // Stays in scope to the end of the test, so the flood is still there while the player
    // connects.
    const ConnectFlood flood(Port);
    // The comma runs one round of the host and then tests the count, so the host works through the
    // flood while it grows.
    ASSERT_TRUE(
        WaitReallyUntil([&] { return Host.ProcessIncomingEvents(false), flood.Sent() > kMoreThanTheHostHolds; }));
    Client.Start(false);
    Connection = Client.CreatePeer([] { return "127.0.0.1"; }, Port);
    ASSERT_TRUE(Connection);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Pump([&] { return !Accepted.empty() && Connection->State() == ETransceiverState::Connected; }));
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    // The time is recorded without a limit of its own; the test fails only if the connection is
    // not made before Pump gives up.
    RecordProperty("ConnectSecondsDuringFlood", std::to_string(taken.count()));
}

TEST_F(ReliableUdp, AConnectTakesAPlaceOnlyWithTheCookieThatItsOwnAddressWasSent) {
    Host.Start(true);
    const sockaddr_in host{AF_INET, htons(Port), {htonl(INADDR_LOOPBACK)}, {}};
    // Sends one datagram from the given socket, then runs the host until something comes back to
    // that socket. No answer in time gives an empty vector.
    const auto answerTo = [&](int own, const std::vector<uint8_t>& connect) {
        sendto(own, connect.data(), connect.size(), 0, reinterpret_cast<const sockaddr*>(&host), sizeof host);
        std::vector<uint8_t> answer(2048);
        ssize_t count = -1;
        static_cast<void>(WaitReallyUntil([&] {
            Host.ProcessIncomingEvents(false);
            Host.ProcessOutgoingEvents();
            return (count = recv(own, answer.data(), answer.size(), MSG_DONTWAIT)) > 0;
        }));
        // Cuts the buffer to what was received; a count of -1 becomes 0, since a negative size
        // would turn into a huge one.
        answer.resize(std::max<ssize_t>(count, 0));
        return answer;
    };
    // Neither socket is bound, so the system gives each its own port at the first send: one
    // address, two senders.
    const int first = socket(AF_INET, SOCK_DGRAM, 0), second = socket(AF_INET, SOCK_DGRAM, 0);

    const auto challenge = ConnectChallenge::Read(answerTo(first, ForgedConnect(7, 0)));
    ASSERT_TRUE(challenge) << "a first connect is asked to show where it comes from";
    EXPECT_EQ(challenge->ConnectId, 7u);
    // The first socket's cookie sent from the second gets a new challenge with another cookie, not
    // a place.
    const auto elsewhere = ConnectChallenge::Read(answerTo(second, ForgedConnect(8, 0, challenge->Cookie)));
    ASSERT_TRUE(elsewhere) << "a cookie holds only for the address and port that it was sent to";
    EXPECT_NE(elsewhere->Cookie, challenge->Cookie);
    // The same cookie from the socket it was sent to. The answer no longer reads as a challenge
    // and is longer than one.
    const std::vector<uint8_t> verified = answerTo(first, ForgedConnect(9, 0, challenge->Cookie));
    EXPECT_FALSE(ConnectChallenge::Read(verified));
    EXPECT_GT(verified.size(), ConnectChallenge::kDatagramBytes) << "ENet's answer, which takes the connect";
    close(first), close(second);
}

TEST_F(ReliableUdp, OneAddressHoldsEightStrangersAndPlaysThirtyTwoSeats) {
    constexpr size_t kStrangers = 8, kSeats = 32;
    Host.Start(true);
    std::vector<std::unique_ptr<ReliableUdpProtocol>> clients;
    std::vector<std::shared_ptr<Peer>> connections;
    // Runs to 40 inclusive, which makes 41 clients: enough to fill the 32 seats with one more
    // accepted after them. Each has its own protocol and so its own port.
    for (size_t at = 0; at <= kSeats + kStrangers; ++at) {
        auto& client = *clients.emplace_back(std::make_unique<ReliableUdpProtocol>(*this, 0));
        client.Start(false);
        connections.push_back(client.CreatePeer([] { return "127.0.0.1"; }, Port));
    }
    // A client whose connects all went unanswered connects again, as the game does.
    const auto pumpClients = [&] {
        for (size_t at = 0; at < clients.size(); ++at) {
            clients[at]->ProcessIncomingEvents(false);
            if (connections[at]->State() == ETransceiverState::Disconnected)
                connections[at] = clients[at]->CreatePeer([] { return "127.0.0.1"; }, Port);
            clients[at]->ProcessOutgoingEvents();
        }
    };
    constexpr double kLongPastTheirRetries = 3;
    // The test inside is already met, so each Pump makes one round; the outer condition is always
    // false and lets the full three seconds pass. The result is known beforehand and dropped.
    static_cast<void>(
        WaitReallyUntil([&] { return Pump([] { return true; }, pumpClients), false; }, kLongPastTheirRetries));
    // Nobody has been proven yet, so the host stops at eight however often the others try.
    EXPECT_EQ(Accepted.size(), kStrangers);

    // Those that take a seat make room for the next strangers, up to the seats that one address may play.
    constexpr double kTheirRetries = 20;  // each doubles its wait between connects, and gives up after 10 s
    size_t proven = 0;
    // Each turn waits for at least one newcomer and proves those accepted so far, but not more
    // than 32. Proving the first eight frees their places as strangers, so that others can be
    // accepted.
    while (proven < kSeats) {
        ASSERT_TRUE(WaitReallyUntil([&] { return Pump([] { return true; }, pumpClients), Accepted.size() > proven; },
                                    kTheirRetries));
        for (; proven < std::min(Accepted.size(), kSeats); ++proven) EXPECT_TRUE(Accepted[proven]->Prove());
    }
    // With 32 proven, a 33rd can still be accepted as a stranger.
    ASSERT_TRUE(WaitReallyUntil([&] { return Pump([] { return true; }, pumpClients), Accepted.size() > kSeats; },
                                kTheirRetries));
    // Index 32 is that 33rd connection: it holds a stranger's place but is refused a seat.
    EXPECT_FALSE(Accepted[kSeats]->Prove());
}

TEST_F(ReliableUdp, NeedsAFreePortAndANameThatResolves) {
    Host.Start(true);
    ReliableUdpProtocol sameTwice(*this, Port);
    // The port is already held by Host, so starting a second host on it throws instead of
    // returning a failure.
    EXPECT_THROW(sameTwice.Start(true), std::runtime_error);
    EXPECT_FALSE(Client.CreatePeer([] { return "127.0.0.1"; }, Port)) << "not started";
    Client.Start(false);
    // The .invalid ending is reserved and does not resolve, so the test does not depend on the
    // network's names. A failed lookup gives a null peer, not an exception.
    EXPECT_FALSE(Client.CreatePeer([] { return "no.such.host.invalid"; }, Port));
    // Takes the logged failure out of the collected errors; how often it was logged is not
    // checked.
    Errors.Take("FailResolve");
}

}  // namespace
}  // namespace net
