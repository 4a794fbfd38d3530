/*
 * Sends requests under rising ids and holds a copy of each until an answer with that id arrives.
 * Send fills a slot in a moving window of ids; Receive frees it, passes the answer on and
 * completes the request with its status. An answer that asks to wait leaves the slot filled and
 * only moves its timer. ProcessUnrespondedMessages has to be called repeatedly, since it alone
 * sends late requests again or ends them with TimeOut. Callbacks may send from within, so the
 * window is settled before they run.
 */
#include "lobby_service/messages/client_message_resender.h"

#include <algorithm>

#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "framework/serialization/binary_serializer.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/runtime/system_message.h"

namespace lobby_service {
namespace {

constexpr uint8_t kStatusReplyType = 0;
constexpr uint8_t kWaitStatus = 1;
constexpr uint8_t kMaxResends = 3;

// Seconds.
constexpr float kReplyTimeout = 8;
constexpr float kFirstWait = 1.66f;
constexpr float kWaitPerAttempt = 3;

constexpr std::string_view kResenderName = "ClientMessageResender";

}  // namespace

void ResendMessagesStack::Message::Complete(EMessageStatus status) {
    Guarded(kResenderName, [&] { Callback(status); });
    if (TaskSource) TaskSource->SetResult(status);
}

void ResendMessagesStack::Message::CancelTask() {
    if (TaskSource) TaskSource->Cancel();
    TaskSource.reset();
}

// Resets everything but the buffer, which the constructor sizes once to MaxMessageSize. Send
// copies into it without resizing, so a slot that lost it would be written past its end.
void ResendMessagesStack::Message::Clear() {
    Bytes buffer = std::move(Buffer);
    *this = {};
    Buffer = std::move(buffer);
}

ResendMessagesStack::ResendMessagesStack() {
    for (auto* bank : {&_msgs1, &_msgs2}) {
        for (Message& message : *bank) message.Buffer.resize(MaxMessageSize);
    }
}

ResendMessagesStack::Message* ResendMessagesStack::Find(uint32_t id) {
    // An id below the offset wraps round to a huge slot, 99 - 100 giving 4294967295, so one
    // comparison refuses ids on both sides of the window.
    const uint32_t slot = id - _currentOffset;
    if (slot >= kWindowSize) return nullptr;
    return slot < kBankSize ? &_msgs1[slot] : &_msgs2[slot - kBankSize];
}

ResendMessagesStack::Message ResendMessagesStack::Take(uint32_t id) {
    if (Message* message = Find(id)) {
        Message taken = std::move(*message);
        message->Buffer = std::move(taken.Buffer);
        // The large buffer has gone back to the slot; the taken message keeps only the header
        // bytes, enough for Header() but not for sending it again.
        taken.Buffer.assign(message->Buffer.begin(), message->Buffer.begin() + MessageHeader::SizeHeader);
        message->Clear();
        return taken;
    }
    LogNoSlot(id);
    return {};
}

void ResendMessagesStack::LogNoSlot(uint32_t id) const {
    Debug::LogError("[ResendMessagesStack] - this: Trying to set message into unexistent slot {0} ofset:{1}", id,
                    _currentOffset);
}

// When the next id falls beyond the window, the older bank is given up: requests still in it end
// with TimeOut, and sendTimeout gets their headers. The check repeats because those callbacks may
// have used up ids themselves.
uint32_t ResendMessagesStack::GetNextMessageIndex(const std::function<void(MessageHeader)>& sendTimeout) {
    // The window moves before anybody is told, since a callback may send again.
    while (!Find(_nextMsgIndex)) {
        std::vector<Message> older;
        older.reserve(kBankSize);
        for (uint32_t i = 0; i < kBankSize; ++i) older.push_back(Take(_currentOffset + i));
        // The emptied bank now serves the newest ids, and the younger one moves to the front,
        // where the new offset expects it.
        std::swap(_msgs1, _msgs2);
        _currentOffset += kBankSize;
        for (Message& message : older) {
            if (!message.IsOccupied()) continue;
            message.Complete(EMessageStatus::TimeOut);
            Guarded(kResenderName, [&] { sendTimeout(message.Header()); });
        }
    }
    return _nextMsgIndex++;
}

void ResendMessagesStack::SubscribeForLastMessage(Callback<EMessageStatus> callback) {
    // Zero stands for no last message. ProcessUnrespondedMessages and CleanUp set it, so a caller
    // has to subscribe soon after its Send.
    Message* message = _lastMessageIndex != 0 ? Find(_lastMessageIndex) : nullptr;
    if (!message)
        return Debug::LogError("[ClientMessageResender] - SubscribeForLastMessage: Can not subscribe for messgae id 0");
    if (message->Callback) {
        Debug::LogError("[ClientMessageResender] - SubscribeForLastMessage: Can subscribe only once");
        throw std::invalid_argument("Can not double subscribe for message");
    }
    message->Callback = std::move(callback);
}

// Tasks are cancelled and callbacks dropped uncalled. The ids go on from where they were, so a
// late answer to an earlier request cannot complete a newer one.
void ResendMessagesStack::CleanUp() {
    _lastMessageIndex = 0;
    for (auto* bank : {&_msgs1, &_msgs2}) {
        for (Message& message : *bank) {
            message.CancelTask();
            message.Clear();
        }
    }
}

Task<ApiResponse> ClientMessageResender::Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                                              int bytesToSend) {
    CompletionSource<ApiResponse> result;
    if (constexpr int kLimit = ResendMessagesStack::MaxMessageSize; bytesToSend > kLimit) {
        Debug::LogError("[ClientMessageResender] - Send: Can not send messages bigger than {0} bytes", kLimit);
        result.SetError(std::make_exception_ptr(std::length_error(
            Format("Send: Can not send messages bigger than {0} bytes. Trying to send {1}", kLimit, bytesToSend))));
        return result.Result();
    }
    // Copied first: whoever hears of a time-out below may send through the same buffer.
    Bytes copy(buffer.begin(), buffer.begin() + std::min<ptrdiff_t>(bytesToSend, std::ssize(buffer)));
    const uint32_t id = _msgsStack.GetNextMessageIndex([this](MessageHeader lost) { ReceiveError(lost, {}, 0); });
    _msgsStack.SetLastMessageIndex(id);
    // The id goes into the stored copy, so a resend carries the same one and an answer to either
    // finds the slot.
    header.SetProfileMsgSid(id);
    header.Write(copy);
    // Find cannot fail here, as the id was just drawn from within the window. The slot is filled
    // before Sender is called, because the answer may arrive within that call.
    ResendMessagesStack::Message& slot = *_msgsStack.Find(id);
    slot.CancelTask();
    slot.Clear();
    std::ranges::copy(copy, slot.Buffer.begin());
    slot.BytesToSend = static_cast<uint32_t>(copy.size());
    slot.TaskSource = result;
    slot.SendTime = Time::Now();
    slot.Channel = channel;
    Debug::Log("[ClientMessageResender] - Send: msg: {0} is: {1}", header.MessageType, id);
    static_cast<void>(Linked(Sender).Send(channel, header, copy, bytesToSend));
    return result.Result();
}

void ClientMessageResender::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    // A message shorter than its header announces is logged there and dropped: its status would be read past its end.
    const auto body = header.TryBody(buffer, offset);
    if (!body) return;
    const uint32_t id = header.ProfileMsgSid();
    const bool isBinary = header.Encoding() == ENetworkEncoding::Binary;
    const bool isStatus = header.MessageType == kStatusReplyType;
    const bool notReady =
        header.IsSystemMessage() && ESystemMessage{header.MessageType} == ESystemMessage::SessionNotReady;
    if (notReady || (isStatus && HasWaitStatus(isBinary, *body))) return ScheduleResend(header);

    if (id == 0 && isStatus)
        Debug::LogError("[ClientMessageResender] - Receive: Server dont respond our msgSid back :( Bad server!");
    const auto status = id != 0 && isStatus ? std::optional(ExtractStatus(isBinary, *body)) : std::nullopt;
    // Any answer with an id that gets here frees the slot, status or not, which ends the
    // resending. The Receiver sees the answer before the request is completed.
    auto request = id != 0 ? _msgsStack.Take(id) : ResendMessagesStack::Message();
    Guarded(kResenderName, [&] { Linked(Receiver).Receive(header, buffer, offset); });
    if (status) request.Complete(*status);
}

void ClientMessageResender::ScheduleResend(MessageHeader header) {
    const uint32_t id = header.ProfileMsgSid();
    if (id == 0) return;
    Debug::Log("[ClientMessageResender] - Receive: Schedule resend msg:{0} sid:{1}", header.MessageType, id);
    ResendMessagesStack::Message* message = _msgsStack.Find(id);
    if (!message) return _msgsStack.LogNoSlot(id);
    // Backdates the send so that the time-out falls due in 1.66 + 3 * attempts seconds: 1.66
    // before any resend, 7.66 after two.
    message->SendTime = Time::Now() - kReplyTimeout + kFirstWait + kWaitPerAttempt * message->AttemptsCount();
}

void ClientMessageResender::ProcessUnrespondedMessages() {
    if (!_act()) return;
    _msgsStack.SetLastMessageIndex(0);
    const uint32_t first = _msgsStack.CurrentOffset();
    if (first > UINT32_MAX - ResendMessagesStack::kWindowSize) return;  // the window would pass the last id
    for (uint32_t i = 0; i < ResendMessagesStack::kWindowSize; ++i) {
        // Looked up anew each time: a callback in the previous step may have sent and moved the
        // window, and an id that dropped out of it gives null.
        ResendMessagesStack::Message* message = _msgsStack.Find(first + i);
        if (message && message->IsOccupied() && Time::Now() >= message->SendTime + kReplyTimeout)
            ResendOrGiveUp(first + i, *message);
    }
}

void ClientMessageResender::ResendOrGiveUp(uint32_t id, ResendMessagesStack::Message& message) {
    const MessageHeader header = message.Header();
    message.SendTime = Time::Now();
    message.SetAttemptsCount(message.AttemptsCount() + 1);
    // Time-outs 1 to 3 send again and the fourth gives up, so a request that gets no answer lasts
    // at least 4 * 8 = 32 seconds.
    if (message.AttemptsCount() > kMaxResends) {
        _msgsStack.Take(id).Complete(EMessageStatus::TimeOut);
        Guarded(kResenderName, [&] { ReceiveError(header, {}, 0); });
        return;
    }
    Debug::Log("[ClientMessageResender] - Resend Message: {0} id: {1} ", header.MessageType, id);
    // A copy: an answer within the call frees the slot, whose buffer a later request may fill.
    Bytes copy(message.Buffer.begin(), message.Buffer.begin() + message.BytesToSend);
    static_cast<void>(Linked(Sender).Send(message.Channel, header, copy, static_cast<int>(copy.size())));
}

bool ClientMessageResender::HasWaitStatus(bool isBinary, std::span<const uint8_t> body) {
    // The status is the second byte, after the request's id; a shorter body holds none and so is
    // no wait.
    if (isBinary) return body.size() > 1 && body[1] == kWaitStatus;
    // Read as JSON, whatever its blanks and whatever follows: a wait printed otherwise than one expects would be
    // taken for the status 1, which ends its request with a status that means nothing.
    try {
        JsonSerializer reader;
        reader.Read(ToLower(ReadTextBody(body)));
        return reader.Has("status") && reader.GetByte("status") == kWaitStatus;
    } catch (const SerializationError&) {
        return false;
    }
}

// Unlike HasWaitStatus, this lets a SerializationError out. Receive calls it before Take, so the
// request then stays in its slot and is still sent again when its time-out falls due.
EMessageStatus ClientMessageResender::ExtractStatus(bool isBinary, std::span<const uint8_t> body) {
    if (isBinary) {
        StorePtr reader = StorePtr::ForReading(body);
        reader.ReadByte();  // the request's id
        return EMessageStatus{reader.ReadByte()};
    }
    JsonSerializer reader;
    reader.Read(ToLower(ReadTextBody(body)));
    return EMessageStatus{reader.GetByte("status")};
}

}  // namespace lobby_service
