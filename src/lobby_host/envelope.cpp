#include "lobby_host/envelope.h"

#include "framework/serialization/json_serializer.h"

namespace lobby_host {
namespace {

constexpr auto kDump = [](const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
};

/// As `MessageHeader::ToString`, without its blanks.
void AppendHeader(std::string& text, MessageHeader header) {
    text.append("{\"ApiData\":").append(std::to_string(header.ApiData));
    text.append(",\"SystemData\":").append(std::to_string(header.SystemData));
    text.append(",\"MessageType\":").append(std::to_string(header.MessageType)).append("}");
}

/// The object's text with the member set, in its place or else at the end.
std::string WithMember(std::string_view object, std::string_view name, int value) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (object.find(quoted) != std::string_view::npos) {
        nlohmann::ordered_json data = JsonSerializer::Parse(object);
        data[std::string(name)] = value;
        return kDump(data);
    }
    const size_t end = object.rfind('}');
    const bool isEmpty = object.find_first_not_of(" \t\r\n", object.find('{') + 1) == end;
    std::string text(object.substr(0, end));
    text.append(isEmpty ? "" : ",").append(quoted).append(":").append(std::to_string(value)).append("}");
    return text;
}

}  // namespace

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
    reply.Add(header, "{}");
    return reply.ToString();
}

void ReplyBatch::AddSystem(ESystemMessage code, nlohmann::ordered_json data) {
    auto header = MessageHeader::Make(static_cast<uint8_t>(code), ENetworkEncoding::Json, 0);
    header.SetIsSystemMessage(true);
    Add(header, kDump(data));
}

std::string ReplyBatch::ToString() const {
    std::string text = "[";
    for (const Message& message : _messages) {
        if (&message != &_messages.front()) text += ',';
        text += "{\"Header\":";
        AppendHeader(text, message.Header);
        text += ",\"Data\":";
        text +=
            _online > 0 && &message == &_messages.front() ? WithMember(message.Data, "online", _online) : message.Data;
        text += '}';
    }
    return text += ']';
}

Task<ApiResponse> ReplyBatch::Send(EChannel, MessageHeader header, std::span<uint8_t> buffer, int) {
    const std::string_view padded(reinterpret_cast<const char*>(buffer.data()) + MessageHeader::SizeHeader,
                                  header.BodySize);
    // The serializer's own text, one object, which the padding follows.
    const size_t end = padded.rfind('}');
    Add(header, end == padded.npos ? "{}" : std::string(padded.substr(0, end + 1)));
    return Answered();
}

void ReplyBatch::Add(MessageHeader header, std::string data) {
    _messages.push_back({header, std::move(data)});
}

}  // namespace lobby_host
