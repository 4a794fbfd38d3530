/*
 * Runs a request that arrives as a JSON value: the serializer takes the value in, then the
 * decoding used for ordinary messages calls the handler and returns its task.
 */
#include "lobby_service/messages/json_entries.h"

#include <nlohmann/json.hpp>

namespace lobby_service {

Task<ApiResponse> JsonProfileApiTranscoder::RunApiAction(MessageHeader header, const nlohmann::ordered_json& jsonData) {
    Serializer.ReadJson(jsonData);
    return ReceiveAsync(header);
}

Task<ApiResponse> JsonMMApiTranscoder::RunApiAction(MessageHeader header, const nlohmann::ordered_json& jsonData,
                                                    ISender* response, const std::string& countryCode,
                                                    PublicId signedIn) {
    // Set before the dispatch, so that replies made while the request runs already go to this
    // caller.
    _client.SetSender(response);
    Serializer.ReadJson(jsonData);
    return Dispatch(header, countryCode, signedIn);
}

}  // namespace lobby_service
