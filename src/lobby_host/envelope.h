#pragma once

#include <nlohmann/json.hpp>

#include "framework/messages/links.h"
#include "gamedata/runtime/system_message.h"
#include "lobby_host/layer.h"

namespace lobby_host {

/// One request of a client, as it travels in the body of a POST.
struct Envelope {
    /// Nothing for a text that is no envelope.
    static std::optional<Envelope> TryParse(std::string_view body);

    /// Empty when the member is missing, or no text.
    std::string Text(const char* key) const;

    MessageHeader Header;
    nlohmann::ordered_json Data;
    nlohmann::ordered_json Members;
};

/// Gathers what a service sends into the JSON array that answers a request.
class ReplyBatch final : public ISender {
public:
    /// A whole reply that holds only that system message.
    static std::string Refusal(ESystemMessage code);
    /// A whole reply that asks the client to send that request again a little later, as it does while a session is
    /// not ready.
    static std::string Wait(MessageHeader request);

    void AddSystem(ESystemMessage code, nlohmann::ordered_json data = nlohmann::ordered_json::object());
    void Clear() { _messages.clear(); }
    /// The number of players that the client shows; 0 sends none.
    void SetOnline(int players) { _online = players; }
    std::string ToString() const;

    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void SetReceiver(IReceiver*) override {}

private:
    /// A message whose data is the text of a JSON object, as its serializer printed it.
    struct Message {
        std::string Header;
        std::string Data;
    };

    void Add(MessageHeader header, std::string data);

    // As text: a service writes its message as JSON already, which need not be read again to be passed on.
    std::vector<Message> _messages;
    int _online = 0;
};

}  // namespace lobby_host
