#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lobby_host/layer.h"
#include "lobby_service/messages/match_maker_api.h"
#include "lobby_service/messages/profile_api.h"

namespace lobby_host {

/// What the game sends to the lobby hosts, written by the game's own request writers, so that a program may play
/// many clients over HTTP without running the game. Write requests on the runtime's thread; the rest is plain text.
class GameRequests {
public:
    /// The player in a request written for somebody else, replaced when an envelope is made.
    static constexpr PublicId kStandIn{987654321987};

    struct Request {
        uint8_t Type = 0;
        std::string Data;
    };

    static Request OfProfile(const std::function<Task<ApiResponse>(IProfileApi&)>& call);
    static Request OfMatchMaker(const std::function<Task<ApiResponse>(IMatchMakerApi&)>& call);

    /// The envelope of the first request of a device's account, which signs it in.
    static std::string SignIn(const std::string& device);
    /// The envelope of a request of a run of the game, numbered as its `number`th request.
    static std::string Envelope(const Request& request, uint32_t number, PublicId player, const std::string& run,
                                const std::string& session);
};

struct HttpResult {
    int Status = 0;  // none when no answer came
    std::string Body;
};

/// A POST to a host on this machine, on a connection of its own, which waits up to ten seconds for the answer; sent
/// from another loopback address where `from` names one, with these headers besides its own, each on a line of its
/// own.
HttpResult PostToLoopback(uint16_t port, std::string_view path, std::string_view body,
                          const std::string& from = "127.0.0.1",
                          const std::vector<std::pair<std::string, std::string>>& headers = {});

}  // namespace lobby_host
