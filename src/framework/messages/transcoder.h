#pragma once

#include <memory>

#include "framework/messages/links.h"

namespace framework {

/// Turns calls into messages for `Sender`, and messages into calls on `Receiver`.
///
///     Task<ApiResponse> Rename(std::string_view name) {
///         StartBody().SetString("name", name);
///         return SendBody(EMessage::Rename, EChannel::Reliable);
///     }
///     void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override {
///         if (!ReadBody(header, buffer, offset)) return;
///         switch (static_cast<EMessage>(header.MessageType)) { ... Serializer.GetString("name") ... }
///     }
///
/// Read arguments into locals, one statement each: C++ evaluates the arguments of a call in any order.
template <class TSerializer, class TReceiver>
class ATranscoder : public IReceiver {
public:
    ATranscoder(ISender* sender, TReceiver* receiver)
        : Sender(sender),
          Receiver(receiver),
          _buffer(std::make_unique_for_overwrite<uint8_t[]>(MessageHeader::kBufferBytes)) {}

    void SetSender(ISender* sender) override { Sender = sender; }
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override {}

    /// Sends the body that stands in the buffer.
    Task<ApiResponse> Send(MessageHeader header, EChannel channel) {
        // A longer body would run past the end of the buffer behind its header.
        if (header.BodySize > MessageHeader::kMaxBodySize) throw std::length_error("The message body is too long");
        header.Write(Buffer());
        return Linked(Sender).Send(channel, header, Buffer(), header.SizeWithHeader());
    }
    Task<ApiResponse> SendEmptyMessage(auto messageType, EChannel channel) {
        return Send(MessageHeader::Make(static_cast<uint8_t>(messageType), Serializer.Encoding(), 0), channel);
    }

    ISender* Sender;
    TReceiver* Receiver;
    TSerializer Serializer;

protected:
    TSerializer& StartBody() {
        Serializer.StartMessage(BodyRoom());
        return Serializer;
    }
    /// Ends the body, padded, and answers its header.
    MessageHeader EndBody(auto messageType, int32_t apiData = 0) {
        const int size = Serializer.WriteEnd(BodyRoom(), true);
        return MessageHeader::Make(static_cast<uint8_t>(messageType), Serializer.Encoding(), size, apiData);
    }
    Task<ApiResponse> SendBody(auto messageType, EChannel channel, int32_t apiData = 0) {
        return Send(EndBody(messageType, apiData), channel);
    }

    /// Points the serializer at a received body. False, and logged, when it is shorter than its header says.
    [[nodiscard]] bool ReadBody(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
        const auto body = header.TryBody(buffer, offset);
        if (body) Serializer.Read(*body);
        return body.has_value();
    }

    std::span<uint8_t> BodyRoom() { return Buffer().subspan(MessageHeader::SizeHeader, MessageHeader::kMaxBodySize); }

private:
    std::span<uint8_t> Buffer() { return {_buffer.get(), MessageHeader::kBufferBytes}; }

    /// Left unfilled when made, as the lobby makes transcoders for each request: every message writes its header and
    /// its whole body, padding included, before it is sent.
    std::unique_ptr<uint8_t[]> _buffer;
};

/// A transcoder that is itself the API that it carries, whose calls it sends.
template <class TSerializer, class TApi>
class AApiTranscoder : public ATranscoder<TSerializer, TApi>, public TApi {
public:
    explicit AApiTranscoder(TApi* receiver) : AApiTranscoder(nullptr, receiver) {}
    AApiTranscoder(ISender* sender, TApi* receiver) : ATranscoder<TSerializer, TApi>(sender, receiver) {}
};

}  // namespace framework
