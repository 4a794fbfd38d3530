#pragma once

#include "framework/layer.h"

namespace framework {

/// The outcome of an API call. The names are also the tails of text keys.
enum class EMessageStatus : uint8_t {
    Ok = 0,
    SessionNotReadyYet = 2,  // the client repeats its request
    SessionEnded = 3,
    SessionAbsent = 4,
    SessionPlayerAbsent = 5,
    SessionLeaved = 6,  // a player who left may not come back
    SessionIncorrect = 7,
    SessionStarted = 8,
    NotEnoughResources = 10,
    IncorrectTime = 11,
    IncorrectArguments = 12,
    NotEnoughLevel = 13,
    Locked = 14,
    ValidationFail = 15,  // the client resets its profile to the service's
    OldSessionExists = 16,
    PlatformNotSupported = 18,
    DataNotAvailable = 19,
    NetworkFail = 20,
    ServerFail = 21,  // the request's handler threw
    FailDuplicate = 22,
    TimeOut = 23,
    ProfileLoadFail = 24,
    WrongApi = 25,
    EventNotFound = 40,
    MatchIsNotAavailable = 41,
    PromocodeNotExist = 50,
    PromocodeExpired = 51,
    PromocodeAlreadyActivated = 52,
    PromocodeLimitExceeded = 53,
};

/// The answer of every API call: failures cross an API as a status, never as an exception.
struct ApiResponse {
    constexpr ApiResponse(EMessageStatus status = EMessageStatus::Ok) : Status(status) {}

    constexpr bool IsOk() const { return Status == EMessageStatus::Ok; }
    bool operator==(const ApiResponse&) const = default;

    EMessageStatus Status;
};

}  // namespace framework
