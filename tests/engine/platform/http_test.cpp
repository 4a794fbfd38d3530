/*
 * Each test plays both ends of a connection: the client starts a call that runs on by itself, the
 * stub takes the request and answers with hand-written text, and the test then waits for the call
 * to finish. One client serves a whole test, which is how a cookie set by one reply reaches the
 * next request.
 */
#include "engine/platform/http.h"

#include "engine/text/format.h"
#include "support/engine/web_server_stub.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// The test plays the server, on a socket of this machine.
class Http : public EngineTest {
protected:
    WebServerStub Server{*this};
    HttpClient Client;
    // Declared after Server, because members are initialized in order and this one reads its
    // address.
    std::string Url = Server.Address() + "/x";
};

TEST_F(Http, KeepsCookiesAndReportsTheStatus) {
    auto call = Client.Fetch(HttpRequest::Post(Url, "ping", "text/plain"));
    EXPECT_THAT(Server.Serve("ping", "HTTP/1.0 200 OK\r\nSet-Cookie: seat=7\r\n\r\npong"),
                HasSubstr("Content-Type: text/plain"));
    ASSERT_TRUE(WaitReallyUntil([&] { return call.IsDone(); }));
    EXPECT_EQ(call.Result().Body, "pong");

    call = Client.Fetch(HttpRequest::Get(Url));
    EXPECT_THAT(Server.Serve("\r\n\r\n", "HTTP/1.0 404 Not Found\r\n\r\n"), HasSubstr("Cookie: seat=7"));
    ASSERT_TRUE(WaitReallyUntil([&] { return call.IsDone(); }));
    EXPECT_EQ(call.Result().Error, "HTTP 404 Not Found");
}

TEST_F(Http, SilenceTimesOutAndOtherSchemesFail) {
    // Nothing serves this request, so only the limit of 0.05 seconds can end it.
    EXPECT_EQ(Client.Send({.Url = Url, .TimeoutSeconds = 0.05f}).Finish().Outcome, EHttpOutcome::TimedOut);
    for (const char* url : {"file:///proc/self/status", ""}) {
        EXPECT_EQ(Client.Send(HttpRequest::Get(url)).Finish().Outcome, EHttpOutcome::Failed) << url;
    }
}

}  // namespace
}  // namespace engine
