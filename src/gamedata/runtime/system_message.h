#pragma once

#include "gamedata/layer.h"

namespace gamedata {

/// What the network layer and the services tell each other outside the APIs.
enum class ESystemMessage : int32_t {
    Connect = 0,
    CreateAccount = 1,
    SessionNotReady = 2,
    ApiError = 100,
    SessionError = 101,
    BattleError = 102,
    EncodingUnsupported = 103,
    EncodingNotAllowed = 104,
    VersionMismatch = 106,
    ProtocolVersionMismatch = 107,
    ServerFail = 108,
    GdInfoVersionMismatch = 109,
    MessageOutdated = 110,
    MessageDublicate = 111,
};

inline namespace ESystemMessageExtensions {
constexpr bool IsError(ESystemMessage message) {
    return static_cast<uint8_t>(message) >= static_cast<uint8_t>(ESystemMessage::ApiError);
}
}  // namespace ESystemMessageExtensions

}  // namespace gamedata
