#include "engine/platform/http.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/text/format.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// The test plays the server, on a socket of this machine.
class Http : public EngineTest {
protected:
    Http() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(_listener, 1);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        Url = Format("http://127.0.0.1:{0}/x", ntohs(address.sin_port));
    }
    ~Http() override { close(_listener); }

    /// Waits for a request that ends with `ending`, answers it, and returns it.
    std::string Serve(std::string_view ending, std::string_view answer) {
        int connection = -1;
        std::string request;
        EXPECT_TRUE(WaitReallyUntil([&] {
            if (connection < 0) connection = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK);
            for (char letter = 0; connection >= 0 && read(connection, &letter, 1) == 1;) request += letter;
            return request.ends_with(ending);
        }));
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(connection);
        return request;
    }

    HttpClient Client;
    std::string Url;

private:
    int _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
};

TEST_F(Http, KeepsCookiesAndReportsTheStatus) {
    auto call = Client.Fetch(HttpRequest::Post(Url, "ping", "text/plain"));
    EXPECT_THAT(Serve("ping", "HTTP/1.0 200 OK\r\nSet-Cookie: seat=7\r\n\r\npong"),
                HasSubstr("Content-Type: text/plain"));
    ASSERT_TRUE(WaitReallyUntil([&] { return call.IsDone(); }));
    EXPECT_EQ(call.Result().Body, "pong");

    call = Client.Fetch(HttpRequest::Get(Url));
    EXPECT_THAT(Serve("\r\n\r\n", "HTTP/1.0 404 Not Found\r\n\r\n"), HasSubstr("Cookie: seat=7"));
    ASSERT_TRUE(WaitReallyUntil([&] { return call.IsDone(); }));
    EXPECT_EQ(call.Result().Error, "HTTP 404 Not Found");
}

TEST_F(Http, SilenceTimesOutAndOtherSchemesFail) {
    EXPECT_EQ(Client.Send({.Url = Url, .TimeoutSeconds = 0.05f}).Finish().Outcome, EHttpOutcome::TimedOut);
    for (const char* url : {"file:///proc/self/status", ""}) {
        EXPECT_EQ(Client.Send(HttpRequest::Get(url)).Finish().Outcome, EHttpOutcome::Failed) << url;
    }
}

}  // namespace
}  // namespace engine
