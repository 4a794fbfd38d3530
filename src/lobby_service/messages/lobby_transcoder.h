#pragma once

#include <functional>

#include "engine/log.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/messages/transcoder.h"
#include "framework/serialization/binary_serializer.h"
#include "framework/serialization/json_serializer.h"
#include "lobby_service/layer.h"
#include "services/metrics/stovelog.h"

namespace lobby_service {

/// Adds a message to the counter, and to that of its kind. Does nothing without an agent.
void CountMessageSize(Agent* agent, std::string_view counter, auto id, MessageHeader header) {
    if (!agent) return;
    agent->Increment(Format("{0}.{1}", counter, EnumName(id)), header.SizeWithHeader());
    agent->Increment(counter, header.SizeWithHeader());
}

/// Awaits a request's handler and answers the request with its status, under the request's own id and message id;
/// any failure, of the request or of the answer, is answered `ServerFail`. With a `logName` each answer is logged.
template <class TClientApi>
Task<> AwaitStatus(MessageHeader header, std::function<Task<ApiResponse>()> request, TClientApi* clientApi,
                   std::string_view logName) {
    const auto requestType = typename TClientApi::ERequest{header.MessageType};
    try {
        const EMessageStatus status = (co_await request()).Status;
        if (!logName.empty()) Debug::Log("[{0}] - ReceiveAsync: msid {1}", logName, header.ProfileMsgSid());
        Linked(clientApi).StatusMessage(requestType, status, header.ProfileMsgSid());
    } catch (const std::exception& error) {
        Debug::LogException(error);
        if (!logName.empty()) Debug::Log("[{0}] - ReceiveAsync: msid {1}", logName, header.ProfileMsgSid());
        Linked(clientApi).StatusMessage(requestType, EMessageStatus::ServerFail, header.ProfileMsgSid());
    }
}

template <class TSerializer>
class ProfileClientApiTranscoder;
template <class TSerializer>
class MmClientApiTranscoder;

/// Answers the profile requests that arrive as messages; it keeps nothing between requests.
struct ProfileAwaitHelper {
    /// The request runs to its end by itself; the task only keeps it.
    template <class TSerializer>
    static Task<> ReceiveAsync(MessageHeader header,
                               const std::function<Task<ApiResponse>(MessageHeader)>& receiveAsync,
                               ProfileClientApiTranscoder<TSerializer>* clientApi) {
        return AwaitStatus(header, [=] { return receiveAsync(header); }, clientApi, "ProfileAwaitHelper");
    }
};

/// Answers the match maker's requests that arrive as messages, with no log line of its own.
struct MmAwaitHelper {
    template <class TSerializer>
    static Task<> ReceiveAsyc(MessageHeader header, const std::string& countryCode,
                              const std::function<Task<ApiResponse>(MessageHeader, const std::string&)>& receiveAsync,
                              MmClientApiTranscoder<TSerializer>* clientApi) {
        return AwaitStatus(header, [=] { return receiveAsync(header, countryCode); }, clientApi, {});
    }
};

/// The game's end of a lobby API sends requests; the host's end runs them and answers each with its status.
template <class TSerializer, class TApi, class TClientApi>
class ARequestTranscoder : public ATranscoder<TSerializer, TApi>, public TApi {
public:
    ARequestTranscoder(std::string_view name, ISender* sender, TApi* receiver)
        : ATranscoder<TSerializer, TApi>(sender, receiver), _name(name) {}

    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override {
        if (header.Encoding() != this->Serializer.Encoding()) {
            return Debug::LogError("[{0}] - ReceiveAsync: Enconding unsupported {1}", _name,
                                   EnumName(header.Encoding()));
        }
        // The buffer is only lent for this call, so the body is taken in before any wait.
        const bool read = header.BodySize == 0 && header.Encoding() == ENetworkEncoding::Json
                              ? (this->StartBody(), true)
                              : this->ReadBody(header, buffer, offset);
        _pending.Add(AwaitReply(header, read));
    }

    TClientApi* ClientApi = nullptr;  // for the status replies; null where requests are only sent

protected:
    /// Decodes the body that the serializer holds, and calls the receiver.
    virtual Task<ApiResponse> ReceiveAsync(MessageHeader header) = 0;
    /// Runs the request whose body was `read` and answers it with its status.
    virtual Task<> AwaitReply(MessageHeader header, bool read) = 0;
    /// The request as the await helpers run it; a body that could not be read fails the server.
    Task<ApiResponse> ReceiveRead(MessageHeader header, bool read) {
        return read ? ReceiveAsync(header) : Answered(EMessageStatus::ServerFail);
    }

    /// A request that cannot be written is logged and answered `IncorrectArguments` at once.
    template <class TMessage>
    Task<ApiResponse> Request(const TMessage& message, const auto&... args) {
        if constexpr (!TMessage::kHasBody) {
            Debug::Log("[{0}] - Send: {1}", _name, EnumName(message.Id));
            return this->SendEmptyMessage(message.Id, EChannel::Reliable);
        }
        MessageHeader header;
        const bool written = Guarded(_name, [&] {
            message.Write(this->StartBody(), args...);
            header = this->EndBody(message.Id);
        });
        if (!written) return Answered(EMessageStatus::IncorrectArguments);
        Debug::Log("[{0}] - Send: {1}", _name, EnumName(message.Id));
        return this->Send(header, EChannel::Reliable);
    }

    TaskSet _pending;

private:
    std::string_view _name;
};

/// The host's end of a client API sends its messages; the game's end turns them into calls.
template <class TSerializer, class TClientApi>
class AReplyTranscoder : public ATranscoder<TSerializer, TClientApi>, public TClientApi {
public:
    /// With a `name`, each message sent is logged under it.
    AReplyTranscoder(ISender* sender, TClientApi* receiver, std::string_view name = {})
        : ATranscoder<TSerializer, TClientApi>(sender, receiver), _name(name) {}

protected:
    /// `msgSid` is the id of the request that a status answers, else 0. Throws for a message that does not fit.
    void ReplyTo(uint32_t msgSid, const auto& message, const auto&... args) {
        message.Write(this->StartBody(), args...);
        if (!_name.empty()) Debug::Log("[{0}] - Send: {1}", _name, EnumName(message.Id));
        const MessageHeader header = this->EndBody(message.Id, static_cast<int32_t>(msgSid));
        static_cast<void>(this->Send(header, EChannel::Reliable));
        CountMessageSize(Stovelog::DefaultInstance(), "SendMsgSize", message.Id, header);
    }
    void Push(const auto& message, const auto&... args) { ReplyTo(0, message, args...); }

private:
    std::string_view _name;
};

}  // namespace lobby_service
