#include "lobby_host/envelope.h"

#include "engine/text/format.h"
#include "framework/serialization/json_serializer.h"

namespace lobby_host {
namespace {

constexpr std::string_view kOnline = "online";

/// The text of a JSON value without the blanks between its tokens: what a compact print of the value gives.
std::string Compact(std::string_view json) {
    std::string compact;
    compact.reserve(json.size());
    bool isInText = false;
    bool isEscaped = false;
    for (const char c : json) {
        if (isInText) {
            isInText = isEscaped || c != '"';
            isEscaped = !isEscaped && c == '\\';
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        } else {
            isInText = c == '"';
        }
        compact += c;
    }
    return compact;
}

std::string Printed(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// The data of an object with the count of players online added, or put in the place of one that it holds.
std::string WithOnline(const std::string& data, int online) {
    if (data.find(Format("\"{0}\":", kOnline)) != std::string::npos) {
        nlohmann::ordered_json value = JsonSerializer::Parse(data);
        value[kOnline] = online;
        return Printed(value);
    }
    const std::string member = Format("\"{0}\":{1}", kOnline, online);
    if (data == "{}") return "{" + member + "}";
    return data.substr(0, data.size() - 1) + "," + member + "}";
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
    Add(header, Printed(data));
}

std::string ReplyBatch::ToString() const {
    std::string text = "[";
    for (size_t i = 0; i < _messages.size(); ++i) {
        const Message& message = _messages[i];
        text.append(i == 0 ? "" : ",").append(R"({"Header":)").append(message.Header).append(R"(,"Data":)");
        text.append(i == 0 && _online > 0 ? WithOnline(message.Data, _online) : message.Data).append("}");
    }
    return text + "]";
}

Task<ApiResponse> ReplyBatch::Send(EChannel, MessageHeader header, std::span<uint8_t> buffer, int) {
    const std::string_view padded(reinterpret_cast<const char*>(buffer.data()) + MessageHeader::SizeHeader,
                                  header.BodySize);
    // The serializer wrote an object, valid and padded; what follows its end is padding.
    const size_t end = padded.rfind('}');
    Add(header, end == padded.npos ? "{}" : Compact(padded.substr(0, end + 1)));
    return Answered();
}

void ReplyBatch::Add(MessageHeader header, std::string data) {
    _messages.push_back({Compact(header.ToString()), std::move(data)});
}

}  // namespace lobby_host
