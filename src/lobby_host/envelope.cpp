#include "lobby_host/envelope.h"

#include "framework/serialization/json_serializer.h"

namespace lobby_host {

std::optional<Envelope> Envelope::TryParse(std::string_view body) {
    // The parser's complaint may quote the session, so it goes nowhere.
    try {
        Envelope envelope;
        envelope.Members = JsonSerializer::Parse(body);
        envelope.Header = MessageHeader::FromJson(envelope.Members.at("Header"));
        envelope.Data = envelope.Members.value("Data", nlohmann::ordered_json::object());
        if (envelope.Data.is_object()) return envelope;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::nullopt;
}

std::string Envelope::Text(const char* key) const {
    const auto found = Members.find(key);
    return found != Members.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string ReplyBatch::Refusal(ESystemMessage code) {
    ReplyBatch reply;
    reply.AddSystem(code);
    return reply.ToString();
}

std::string ReplyBatch::Wait(MessageHeader request) {
    // The client finds the request to send again by its number.
    auto header = MessageHeader::Make(static_cast<uint8_t>(ESystemMessage::SessionNotReady), ENetworkEncoding::Json, 0,
                                      static_cast<int32_t>(request.ProfileMsgSid()));
    header.SetIsSystemMessage(true);
    ReplyBatch reply;
    reply.Add(header, nlohmann::ordered_json::object());
    return reply.ToString();
}

void ReplyBatch::AddSystem(ESystemMessage code, nlohmann::ordered_json data) {
    auto header = MessageHeader::Make(static_cast<uint8_t>(code), ENetworkEncoding::Json, 0);
    header.SetIsSystemMessage(true);
    Add(header, std::move(data));
}

std::string ReplyBatch::ToString() const {
    nlohmann::ordered_json messages = _messages;
    if (_online > 0 && !messages.empty()) messages.front()["Data"]["online"] = _online;
    return messages.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Task<ApiResponse> ReplyBatch::Send(EChannel, MessageHeader header, std::span<uint8_t> buffer, int) {
    const std::string_view padded(reinterpret_cast<const char*>(buffer.data()) + MessageHeader::SizeHeader,
                                  header.BodySize);
    const size_t end = padded.rfind('}');
    Add(header,
        end == padded.npos ? nlohmann::ordered_json::object() : JsonSerializer::Parse(padded.substr(0, end + 1)));
    return Answered();
}

void ReplyBatch::Add(MessageHeader header, nlohmann::ordered_json data) {
    _messages.push_back({{"Header", JsonSerializer::Parse(header.ToString())}, {"Data", std::move(data)}});
}

}  // namespace lobby_host
