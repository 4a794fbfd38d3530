#pragma once

#include "support/engine/engine_test.h"

namespace engine {

/// A socket of this machine at which the test itself answers HTTP requests, one at a time.
class WebServerStub : Pinned {
public:
    explicit WebServerStub(EngineTest& test);
    ~WebServerStub();

    /// "http://127.0.0.1:port"
    std::string Address() const;
    /// Steps the test until a request that ends with `ending` has come, answers it, and returns it.
    std::string Serve(std::string_view ending, std::string_view answer);
    /// The same for a request without a body.
    std::string ServeGet(int status, std::string_view body);

private:
    EngineTest& _test;
    int _listener;
    uint16_t _port;
};

/// A port of this machine that nobody held, over UDP or TCP, on any address, a moment ago.
uint16_t FindFreePort();

}  // namespace engine
