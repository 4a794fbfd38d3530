#pragma once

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

/// The game's end of a lobby API sends requests; the host's end runs them and answers each with its status.
template <class TSerializer, class TApi, class TClientApi>
class ARequestTranscoder : public ATranscoder<TSerializer, TApi>, public TApi {
public:
    /// `awaitHelperName` names the status replies in the log; without it they are not logged.
    ARequestTranscoder(std::string_view name, ISender* sender, TApi* receiver, std::string_view awaitHelperName = {})
        : ATranscoder<TSerializer, TApi>(sender, receiver), _name(name), _awaitHelperName(awaitHelperName) {}

    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override {
        if (header.Encoding() != this->Serializer.Encoding()) {
            return Debug::LogError("[{0}] - ReceiveAsync: Enconding unsupported {1}", _name,
                                   EnumName(header.Encoding()));
        }
        _pending.Add(RunAndAnswer(header, buffer, offset));
    }

    TClientApi* ClientApi = nullptr;  // for the status replies; null where requests are only sent

protected:
    /// Decodes the body that the serializer holds, and calls the receiver.
    virtual Task<ApiResponse> ReceiveAsync(MessageHeader header) = 0;

    /// A request that cannot be written is logged and answered `IncorrectArguments` at once.
    template <class TMessage>
    Task<ApiResponse> Request(const TMessage& message, const auto&... args) {
        Debug::Log("[{0}] - Send: {1}", _name, EnumName(message.Id));
        if constexpr (!TMessage::kHasBody) return this->SendEmptyMessage(message.Id, EChannel::Reliable);
        MessageHeader header;
        const bool written = Guarded(_name, [&] {
            message.Write(this->StartBody(), args...);
            header = this->EndBody(message.Id);
        });
        return written ? this->Send(header, EChannel::Reliable) : Answered(EMessageStatus::IncorrectArguments);
    }

    TaskSet _pending;

private:
    /// The buffer is read before the first wait.
    Task<> RunAndAnswer(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
        EMessageStatus status = EMessageStatus::ServerFail;
        try {
            if (header.BodySize == 0 && header.Encoding() == ENetworkEncoding::Json) {
                this->StartBody();
                status = (co_await ReceiveAsync(header)).Status;
            } else if (this->ReadBody(header, buffer, offset)) {
                status = (co_await ReceiveAsync(header)).Status;
            }
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
        if (!_awaitHelperName.empty())
            Debug::Log("[{0}] - ReceiveAsync: msid {1}", _awaitHelperName, header.ProfileMsgSid());
        Linked(ClientApi).StatusMessage(typename TClientApi::ERequest{header.MessageType}, status,
                                        header.ProfileMsgSid());
    }

    std::string_view _name;
    std::string_view _awaitHelperName;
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
        if (!_name.empty()) Debug::Log("[{0}] - Send: {1}", _name, EnumName(message.Id));
        message.Write(this->StartBody(), args...);
        const MessageHeader header = this->EndBody(message.Id, static_cast<int32_t>(msgSid));
        static_cast<void>(this->Send(header, EChannel::Reliable));
        CountMessageSize(Stovelog::DefaultInstance(), "SendMsgSize", message.Id, header);
    }
    void Push(const auto& message, const auto&... args) { ReplyTo(0, message, args...); }

private:
    std::string_view _name;
};

}  // namespace lobby_service
