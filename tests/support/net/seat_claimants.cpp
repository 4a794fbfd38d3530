/*
 * Runs a group of battle clients for load and admission tests. SeatClaimants owns one Claimant per
 * client, and each has its own transport, peer and message chain. A pump takes a claimant through
 * one fixed round: incoming events, then either a new connection or a due claim, then outgoing
 * events. The callbacks raise counters in the owner that all claimants share, so the totals go on
 * growing across reconnects.
 */
#include "support/net/seat_claimants.h"

#include "battle_protocol/messages/battle_client_api.h"

namespace net {
namespace {

constexpr auto kClaimEvery = std::chrono::milliseconds(250);  // as the game repeats a join that must wait

}  // namespace

// Holds a reference to its owner, which must outlive it; the owner keeps its claimants in a vector
// of its own, so it does.
class SeatClaimants::Claimant final : public INetworkConnectionHandler, public IReceiver, Pinned {
public:
    Claimant(SeatClaimants& all, uint16_t port, const std::string& address, std::optional<Claim> claim)
        : _all(all), _port(port), _protocol(*this, 0, address), _claim(claim) {
        _protocol.Start(false);
        _connector.SetReceiver(this);
    }

    bool IsConnected() const { return _peer && _peer->State() == ETransceiverState::Connected; }

    void Pump() {
        _protocol.ProcessIncomingEvents(false);
        // This covers the first connection as well as a lost one. If no peer could be made,
        // `_peer` stays null and the next pump tries again.
        if (!_peer || _peer->State() == ETransceiverState::Disconnected) {
            _peer = _protocol.CreatePeer([] { return "127.0.0.1"; }, _port);
            // A seat belongs to one connection, so a new peer has to claim again even if the old
            // one was welcomed.
            _isWelcomed = false;
            if (_peer) _peer->SetReceiver(&_connector), _connector.SetSender(_peer.get());
        } else if (IsConnected() && _claim && !_isWelcomed) {
            const auto now = std::chrono::steady_clock::now();
            // The time of the last claim survives a reconnect, so a quick one still waits out the
            // rest of the 250 ms.
            if (now - _lastClaim >= kClaimEvery) {
                _lastClaim = now;
                _requests.StartPlay(_claim->Player.ToString(), _claim->Session, _claim->Key, false);
            }
        }
        _protocol.ProcessOutgoingEvents();
    }

    void Host_NewPeerConnected(const std::shared_ptr<Peer>&) override {}
    void Client_ConnectionEstablished(const std::shared_ptr<Peer>&) override { ++_all._connections; }
    void ConnectionBroken(const std::shared_ptr<Peer>&) override {}
    void Receive(MessageHeader header, std::span<const uint8_t>, int) override {
        // Message type numbers are compared only after system messages are ruled out, so a system
        // message is never counted as a welcome.
        if (header.IsSystemMessage() ||
            header.MessageType != static_cast<uint8_t>(battle_protocol::EBattleClientApiMessage::Welcome))
            return;
        _isWelcomed = true;
        ++_all._welcomes;
        // Set once for the whole group: whichever claimant is welcomed first fixes the time, and
        // later welcomes only raise the count.
        if (!_all._firstWelcome)
            _all._firstWelcome = std::chrono::duration<double>(std::chrono::steady_clock::now() - _all._start).count();
    }
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override {}
    void SetSender(ISender*) override {}

private:
    SeatClaimants& _all;
    uint16_t _port;
    ReliableUdpProtocol _protocol;
    std::optional<Claim> _claim;
    std::shared_ptr<Peer> _peer;
    Lz4MessageCompressionTransceiver _connector;
    battle_protocol::BattleApiTranscoder<> _requests{&_connector, nullptr};
    std::chrono::steady_clock::time_point _lastClaim;
    bool _isWelcomed = false;
};

SeatClaimants::SeatClaimants(uint16_t serverPort, const std::string& address, int count, std::optional<Claim> claim) {
    _claimants.reserve(count);
    for (int at = 0; at < count; ++at)
        _claimants.push_back(std::make_unique<Claimant>(*this, serverPort, address, claim));
}

SeatClaimants::~SeatClaimants() = default;

void SeatClaimants::Pump() {
    for (const auto& claimant : _claimants) claimant->Pump();
}

int SeatClaimants::Connected() const {
    return static_cast<int>(std::ranges::count_if(_claimants, [](const auto& each) { return each->IsConnected(); }));
}

}  // namespace net
