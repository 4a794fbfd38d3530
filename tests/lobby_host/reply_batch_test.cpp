/*
 * Checks the JSON array into which ReplyBatch joins the messages of one reply. Each case sends a
 * message, adds a system message and sends another, then compares the parsed result with the
 * expected one. Since ordered_json keeps the order of keys, that order counts too.
 */
#include <gtest/gtest.h>

#include "lobby_host/envelope.h"

namespace lobby_host {
namespace {

using Json = nlohmann::ordered_json;

/// Sends that body, as a transcoder does: after the header's room, and padded to a longer body.
void SendBody(ReplyBatch& batch, uint8_t type, std::string_view body) {
    // The three extra zero bytes are counted in the declared size: "{}" is announced as 5 bytes,
    // and the padding must not reach the reply.
    std::vector<uint8_t> buffer(MessageHeader::SizeHeader + body.size() + 3, 0);
    std::ranges::copy(body, buffer.begin() + MessageHeader::SizeHeader);
    const auto header =
        MessageHeader::Make(type, ENetworkEncoding::Json, static_cast<int>(buffer.size()) - MessageHeader::SizeHeader);
    // Never awaited, so the batch must have taken over the bytes before the buffer goes.
    [[maybe_unused]] const Task<ApiResponse> answer =
        batch.Send(EChannel::Reliable, header, buffer, static_cast<int>(buffer.size()));
}

TEST(ReplyBatch, HoldsEveryMessageAsSentAndTheOnlineCountInTheFirstOnly) {
    const auto header = [](uint8_t type, bool isSystem = false) {
        MessageHeader made = MessageHeader::Make(type, ENetworkEncoding::Json, 0);
        made.SetIsSystemMessage(isSystem);
        return Json::parse(made.ToString());
    };
    const Json system = header(static_cast<uint8_t>(ESystemMessage::Connect), true);
    struct Case {
        std::string_view First;
        int Online;
        Json Data;  // of the first message, as the client reads it
    };
    // An online count of 0 adds nothing. The "}" inside a string must not pass for the body's end,
    // and a body with its own "online" of 2 must read as 7.
    const Case cases[] = {
        {R"({"a":[1,{"b":"}"}],"c":"online"})", 0, Json{{"a", {1, {{"b", "}"}}}}, {"c", "online"}}},
        {R"({"a":[1,{"b":"}"}],"c":"online"})", 7, Json{{"a", {1, {{"b", "}"}}}}, {"c", "online"}, {"online", 7}}},
        {"{}", 7, Json{{"online", 7}}},
        {R"({"online":2,"a":1})", 7, Json{{"online", 7}, {"a", 1}}},
    };
    for (const Case& each : cases) {
        ReplyBatch batch;
        batch.SetOnline(each.Online);
        SendBody(batch, 4, each.First);
        batch.AddSystem(ESystemMessage::Connect, {{"session", "s"}});
        SendBody(batch, 5, "{}");
        const Json expected = {{{"Header", header(4)}, {"Data", each.Data}},
                               {{"Header", system}, {"Data", {{"session", "s"}}}},
                               {{"Header", header(5)}, {"Data", Json::object()}}};
        EXPECT_EQ(Json::parse(batch.ToString()), expected) << each.First << " " << each.Online;
    }
    // A refusal is still an array, of one system message with empty data.
    EXPECT_EQ(Json::parse(ReplyBatch::Refusal(ESystemMessage::SessionError)),
              Json::array({{{"Header", header(static_cast<uint8_t>(ESystemMessage::SessionError), true)},
                            {"Data", Json::object()}}}));
}

}  // namespace
}  // namespace lobby_host
