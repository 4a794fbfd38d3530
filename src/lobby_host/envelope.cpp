#include "lobby_host/envelope.h"

#include "engine/text/format.h"
#include "framework/serialization/json_serializer.h"

namespace lobby_host {
namespace {

constexpr std::string_view kOnline = "online";

constexpr std::array<bool, 256> kIsBlank = [] {
    std::array<bool, 256> blank{};
    for (const char c : {' ', '\t', '\n', '\r'}) blank[static_cast<uint8_t>(c)] = true;
    return blank;
}();

/// Whether an odd number of backslashes stands just before that place.
bool IsEscaped(std::string_view text, size_t at) {
    size_t backslashes = 0;
    while (backslashes < at && text[at - 1 - backslashes] == '\\') ++backslashes;
    return backslashes % 2 == 1;
}

/// The text of a JSON value without the blanks between its tokens: what a compact print of the value gives.
std::string Compact(std::string_view json) {
    std::string compact(json.size(), '\0');
    char* out = compact.data();
    for (size_t at = 0; at < json.size();) {
        if (json[at] == '"') {
            // A text goes over whole, up to the first quote after it that no backslash escapes.
            size_t end = json.find('"', at + 1);
            while (end != std::string_view::npos && IsEscaped(json, end)) end = json.find('"', end + 1);
            end = end == std::string_view::npos ? json.size() : end + 1;
            out = std::copy(json.begin() + static_cast<ptrdiff_t>(at), json.begin() + static_cast<ptrdiff_t>(end), out);
            at = end;
        } else {
            if (!kIsBlank[static_cast<uint8_t>(json[at])]) *out++ = json[at];
            ++at;
        }
    }
    compact.resize(static_cast<size_t>(out - compact.data()));
    return compact;
}

std::string Printed(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Whether the object's text holds a member of that name, with or without blanks before its colon.
bool NamesMember(std::string_view data, std::string_view name) {
    const std::string quoted = Format("\"{0}\"", name);
    for (size_t at = data.find(quoted); at != std::string_view::npos; at = data.find(quoted, at + 1)) {
        size_t after = at + quoted.size();
        while (after < data.size() && kIsBlank[static_cast<uint8_t>(data[after])]) ++after;
        if (after < data.size() && data[after] == ':') return true;
    }
    return false;
}

/// The data of an object with the count of players online added, or put in the place of one that it holds.
std::string WithOnline(const std::string& data, int online) {
    if (NamesMember(data, kOnline)) {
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
        std::optional<nlohmann::ordered_json> members = JsonSerializer::ParseQuietly(body);
        if (!members) return std::nullopt;
        envelope.Members = std::move(*members);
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
    // The serializer wrote an object, valid and padded; what follows its end is padding. The reply carries it as it was
    // written.
    const size_t end = padded.rfind('}');
    Add(header, end == padded.npos ? "{}" : std::string(padded.substr(0, end + 1)));
    return Answered();
}

void ReplyBatch::Add(MessageHeader header, std::string data) {
    _messages.push_back({Compact(header.ToString()), std::move(data)});
}

}  // namespace lobby_host
