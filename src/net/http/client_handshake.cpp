/*
 * Opens the session with the profile service and keeps the connect message going until it is
 * answered. `AClientHandshake` holds requests sent before the session is open and starts the
 * connect itself if the link is down. The service's connect reply moves it to `Connected` and
 * releases the held requests in their order. `ConnectRepeater` keeps a copy of the last connect or
 * account-creation message that passes through it, and sends that again after a "not ready" reply.
 */
#include "net/http/client_handshake.h"

#include "engine/platform/device.h"
#include "framework/log/debug.h"
#include "framework/timeline/action_timeline.h"
#include "gamedata/runtime/system_message.h"
#include "net/game/game.h"
#include "net/http/secrets.h"
#include "net/manager/network_manager.h"
#include "services/analytics/analytics.h"

namespace net {
namespace {

// Counted from the "not ready" reply, so there are at most about ten repeats a second.
constexpr float kConnectRepeatSeconds = 0.1f;

bool IsSystem(MessageHeader header, ESystemMessage code) {
    return header.IsSystemMessage() && header.MessageType == static_cast<uint8_t>(code);
}

}  // namespace

template <class TSerializer>
ETransceiverState AClientHandshake<TSerializer>::State() const {
    // When the link's own state is below the one kept here, the session is lost with it. The kept
    // state then falls straight to `Disconnected`, so the next `Send` connects anew.
    if (DefaultTransceiver::State() < _state) _state = ETransceiverState::Disconnected;
    return _state;
}

template <class TSerializer>
void AClientHandshake<TSerializer>::SetState(ETransceiverState state) {
    // Asking for `Connecting` again while it is already under way sends no second connect message.
    if (state == _state) return;
    if (state == ETransceiverState::Connecting) Connect();
    _state = state;
}

template <class TSerializer>
void AClientHandshake<TSerializer>::MoveTo(ETransceiverState state) {
    // Both states have to move together: if only the kept one rose, the next `State()` would find
    // the link below it and report `Disconnected`.
    _state = state;
    DefaultTransceiver::SetState(state);
}

template <class TSerializer>
void AClientHandshake<TSerializer>::Connect() {
    MoveTo(ETransceiverState::Connecting);
    const std::optional<ConnectionId>& id = NetworkManager::UserAuthorizedId();

    // Leaves room at the front for the header, which is written last because it is built from the
    // result of `WriteEnd`.
    const auto body = std::span(_buffer).subspan(MessageHeader::SizeHeader);
    _serializer.StartMessage(body);
    _serializer.SetString("connectionId", id ? id->EncodeToString() : "");
    _serializer.SetString("appVersion", Analytics::AppVersion());
    _serializer.SetString("sessionKey", Analytics::SessionKey());
    _serializer.SetString("installId", Analytics::InstallId());
    _serializer.SetString("deviceId", Device::UniqueIdentifier());
    _serializer.SetString("idfv", Analytics::Idfv());
    _serializer.SetString("appKey", Analytics::AppKey());
    _serializer.SetByte("protocolVersion", Analytics::ProtocolVersion);
    WriteConnect(_serializer);

    // A player without a server profile yet asks for an account to be created instead of signing
    // in.
    const auto code =
        Game::ProfileCache().Stats().ServerProfile() ? ESystemMessage::Connect : ESystemMessage::CreateAccount;
    auto header =
        MessageHeader::Make(static_cast<uint8_t>(code), _serializer.Encoding(), _serializer.WriteEnd(body, true));
    header.SetIsSystemMessage(true);
    header.Write(_buffer);
    // Masked: the id signs its player in.
    Debug::Log("[AClientHandshake] - Connect: Send connection id {0}", id ? Masked(*id) : "");
    // Goes through the base `Send`: this class's own would hold the message back until the session
    // opens, which only this message can bring about.
    static_cast<void>(DefaultTransceiver::Send(EChannel::Reliable, header, _buffer, header.SizeWithHeader()));
}

template <class TSerializer>
Task<ApiResponse> AClientHandshake<TSerializer>::Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                                                      int bytesToSend) {
    header.Write(buffer);
    const ETransceiverState state = State();
    if (state == ETransceiverState::Connected) return DefaultTransceiver::Send(channel, header, buffer, bytesToSend);
    // Queued before `Connect`, so that a reply arriving during that call would already find it.
    // The caller gets `Answered()` at once, not the outcome of the later send.
    _messageBuffer.push_back(GetMessage(channel, header, buffer, bytesToSend));
    if (state == ETransceiverState::Disconnected) Connect();
    return Answered();
}

template <class TSerializer>
typename AClientHandshake<TSerializer>::Message AClientHandshake<TSerializer>::GetMessage(
    EChannel channel, MessageHeader header, std::span<const uint8_t> buffer, int bytesToSend) {
    // The bytes are copied because the caller's buffer need not last until the flush.
    // `bytesToSend` must not exceed the buffer's size.
    return {channel, header, Bytes(buffer.begin(), buffer.begin() + bytesToSend)};
}

template <class TSerializer>
void AClientHandshake<TSerializer>::FlushMessages() {
    // The list is emptied before the first send, so a request queued meanwhile goes into a new
    // list and cannot disturb this loop.
    for (Message& message : std::exchange(_messageBuffer, {})) {
        static_cast<void>(DefaultTransceiver::Send(message.ChannelKind, message.Header, message.Data,
                                                   static_cast<int>(message.Data.size())));
    }
}

template <class TSerializer>
void AClientHandshake<TSerializer>::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    if (header.IsSystemMessage()) Debug::Log("[AClientHandshake] - Receive System msg: {0}", header.MessageType);
    if (!IsSystem(header, ESystemMessage::Connect)) return DefaultTransceiver::Receive(header, buffer, offset);
    // The state changes before the flush: a request made during it is then sent directly, instead
    // of being held with no flush to follow.
    MoveTo(ETransceiverState::Connected);
    Debug::Log("[AClientHandshake] - Receive connect");
    FlushMessages();
}

template <class TSerializer>
void AClientHandshake<TSerializer>::ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    const auto code = static_cast<ESystemMessage>(header.MessageType);
    Debug::LogError("[AClientHandshake] - ReceiveError: {0}", EnumName(code));
    // An API error sends a new connect message. A session error only goes back to `Connecting`, so
    // requests are held until a connect reply comes. Codes not listed end here, after the log
    // entry.
    switch (code) {
        case ESystemMessage::ApiError: return Connect();
        case ESystemMessage::SessionError: return MoveTo(ETransceiverState::Connecting);
        case ESystemMessage::BattleError:
        case ESystemMessage::EncodingUnsupported:
        case ESystemMessage::EncodingNotAllowed: return DefaultTransceiver::ReceiveError(header, buffer, offset);
        case ESystemMessage::VersionMismatch:
        case ESystemMessage::GdInfoVersionMismatch:
            // Set before the signal, so its listeners already see the session as closed. Held
            // requests stay queued, and another `Send` would connect again.
            MoveTo(ETransceiverState::Disconnected);
            return VersionRefused(header, buffer, offset);
        default: return;
    }
}

// The member templates are defined in this source file, so a further serializer needs its own
// instantiation here.
template class AClientHandshake<JsonSerializer>;

Task<ApiResponse> ConnectRepeater::Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                                        int bytesToSend) {
    // The account creation is kept too: the lobby host asks a client over its request limit to wait with the reply that
    // the session is not ready (docs/operations.md), and a first start whose CreateAccount got that reply would
    // otherwise send nothing again and never connect.
    if (IsSystem(header, ESystemMessage::Connect) || IsSystem(header, ESystemMessage::CreateAccount)) {
        _buffer.assign(buffer.begin(), buffer.begin() + bytesToSend);
        _bytesToSend = bytesToSend;
    }
    return DefaultTransceiver::Send(channel, header, buffer, bytesToSend);
}

void ConnectRepeater::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    if (!IsSystem(header, ESystemMessage::SessionNotReady)) return DefaultTransceiver::Receive(header, buffer, offset);
    Debug::Log("[ClientSideIdentityTranscoder] - ReceiveAsync Session Not Ready");
    // The reply stops here and is not passed on. Each further "not ready" reply schedules one more
    // repeat, until the service answers otherwise.
    Game::Timeline().AddAction({this, &ConnectRepeater::ResendConnect}, kConnectRepeatSeconds);
}

void ConnectRepeater::ResendConnect() {
    Debug::Log("[ConnectRepeater] - ResendConnect: ");
    // Zero means that no connect has passed through yet. The header is read back from the kept
    // bytes, so the sender must have written it at their start, as `Connect` does.
    if (_bytesToSend == 0) return;
    static_cast<void>(
        DefaultTransceiver::Send(EChannel::Reliable, MessageHeader::FromBuffer(_buffer), _buffer, _bytesToSend));
}

}  // namespace net
