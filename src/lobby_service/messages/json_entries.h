#pragma once

// For a host that takes requests as JSON values. No status message is sent: the caller gets the status, or the error.

#include "lobby_service/messages/mm_transcoders.h"
#include "lobby_service/messages/profile_api_transcoder.h"

namespace lobby_service {

/// Runs requests on one player's router.
class JsonProfileApiTranscoder final : public ProfileApiTranscoder<JsonSerializer> {
public:
    JsonProfileApiTranscoder(IProfileApi* receiver, Agent* stovelog)
        : ProfileApiTranscoder(nullptr, receiver, stovelog) {}

    Task<ApiResponse> RunApiAction(MessageHeader header, const nlohmann::ordered_json& jsonData);
};

/// Runs the requests of any player on one match maker, one request at a time.
class JsonMMApiTranscoder final : public MmApiTranscoder<JsonSerializer> {
public:
    /// `client` is the match maker's client API.
    JsonMMApiTranscoder(IMatchMakerApi* receiver, MmClientApiTranscoder<JsonSerializer>& client)
        : MmApiTranscoder(nullptr, receiver), _client(client) {}

    /// What the match maker says goes to `response`. A request that names another player than `signedIn` is answered
    /// `IncorrectArguments`: else any signed-in player could start, join or leave matches in another's name.
    Task<ApiResponse> RunApiAction(MessageHeader header, const nlohmann::ordered_json& jsonData, ISender* response,
                                   const std::string& countryCode, PublicId signedIn);

private:
    MmClientApiTranscoder<JsonSerializer>& _client;
};

}  // namespace lobby_service
