#include "lobby_host/envelope.h"

#include "framework/serialization/serializer_interface.h"
#include "support/engine/engine_test.h"

namespace lobby_host {
namespace {

using OrderedDocument = nlohmann::ordered_json;

constexpr uint8_t kMessageType = 7;

class Replies : public EngineTest {
protected:
    /// Hands the batch a body as a transcoder does: the text as the serializer prints it, padded, after the header.
    void Send(ReplyBatch& batch, std::string_view body) {
        constexpr size_t kPadding = 4;
        Bytes buffer(MessageHeader::SizeHeader + body.size() + kPadding);
        const int size = WriteTextBody(body, std::span(buffer).subspan(MessageHeader::SizeHeader), true);
        const MessageHeader header = MessageHeader::Make(kMessageType, ENetworkEncoding::Json, size);
        header.Write(buffer);
        Await(batch.Send(EChannel::Reliable, header, buffer, header.SizeWithHeader()));
    }
};

TEST_F(Replies, PassesOnWhatTheServicesWroteAndAddsTheCountOnlineToTheFirstMessage) {
    // Blanks, quotes and backslashes inside texts stay.
    const std::string tricky = R"(A "quoted  name" \ x, {with: [brackets]} )";
    const OrderedDocument written = {
        {"name", tricky}, {"list", {1, 2.5, "x y"}}, {"nested", {{"empty", OrderedDocument::object()}}}};
    struct Case {
        std::string_view Name;
        std::vector<std::string> Bodies;
        std::vector<OrderedDocument> Expected;
    };
    const std::vector<Case> cases = {
        {"printed with indents", {written.dump(4)}, {[&] {
             OrderedDocument first = written;
             first["online"] = 3;
             return first;
         }()}},
        {"an empty body", {"{}", "{}"}, {{{"online", 3}}, OrderedDocument::object()}},
        {"one that names the count already",
         {R"({"online": 1, "after": " online "})", R"({"second": true})"},
         {{{"online", 3}, {"after", " online "}}, {{"second", true}}}},
        {"one that names it indented", {"{\n  \"online\"\n  : 1\n}"}, {{{"online", 3}}}},
    };
    for (const Case& each : cases) {
        ReplyBatch batch;
        batch.SetOnline(3);
        for (const std::string& body : each.Bodies) Send(batch, body);
        const std::string text = batch.ToString();
        const size_t first = text.find("\"online\"");
        EXPECT_EQ(text.find("\"online\"", first + 1), std::string::npos) << each.Name << ": no member twice";
        const OrderedDocument answer = OrderedDocument::parse(text);
        ASSERT_EQ(answer.size(), each.Expected.size()) << each.Name;
        for (size_t i = 0; i < answer.size(); ++i) {
            EXPECT_EQ(answer[i].at("Data"), each.Expected[i]) << each.Name;
            EXPECT_EQ(answer[i].at("Header").at("MessageType"), kMessageType) << each.Name;
        }
    }
}

}  // namespace
}  // namespace lobby_host
