/*
 * Describes each match maker message once, as an id, the interface method behind it and a field
 * list that serves both writing and reading. When sending, the list gets the call's arguments;
 * when receiving, it fills them, and the transcoders then call the method with them. A list's
 * parameters follow the method's argument order, while its field calls set the order on the wire,
 * and the two may differ. Apart from kRunCheat, the receiving side finds a message by its number
 * in kRegional or kAll.
 */
#pragma once

#include "lobby_service/messages/match_maker_api.h"
#include "lobby_service/messages/message.h"

/// From the game to the match maker. Peers rely on the keys as they are spelt here.
namespace lobby_service::mm_requests {

using enum EMatchMakerMessage;

// Shared by kStartMatch and kJoinMatch. Seven of the eight arguments are strings, so two swapped
// at a call still compile and merely travel under each other's keys.
void IdentityFields(auto io, auto& installId, auto& protocolVersion, auto& appVersion, auto& appKey,
                    auto& advertisingId, auto& appsFlyerId, auto& sessionKey, auto& contractKey) {
    io.Field("installId", installId);
    io.Field("protocolVersion", protocolVersion);
    io.Field("appVersion", appVersion);
    io.Field("appKey", appKey);
    io.Field("advertisingId", advertisingId);
    io.Field("appsFlyerId", appsFlyerId);
    io.Field("sessionKey", sessionKey);
    io.Field("contractKey", contractKey);
}

// The country is a parameter because the method takes one, but it is not written; after reading,
// Dispatch fills it in.
inline constexpr auto kRoomFields = [](auto io, auto& matchId, auto& publicId, auto& /*country*/) {
    WireField(io, "publicId", publicId);
    io.Field("MatchId", matchId);
};

inline constexpr Message kStartMatch{
    StartMatch, &IMatchMakerApi::StartMatch,
    [](auto io, auto& matchType, auto& publicId, auto& privateMode, auto& installId, auto& protocolVersion,
       auto& appVersion, auto& appKey, auto& advertisingId, auto& appsFlyerId, auto& sessionKey, auto& contractKey,
       auto& hash, auto& /*country*/) {
        WireField(io, "publicId", publicId);
        io.Field("hash", hash);
        // Here the key "MatchId" carries the match type, an entity id; in the room requests the
        // same key carries the number of a running match.
        WireField(io, "MatchId", matchType);
        IdentityFields(io, installId, protocolVersion, appVersion, appKey, advertisingId, appsFlyerId, sessionKey,
                       contractKey);
        io.Field("privateMode", privateMode);
    }};
inline constexpr Message kJoinMatch{
    JoinMatch, &IMatchMakerApi::JoinMatch,
    [](auto io, auto& matchId, auto& publicId, auto& installId, auto& protocolVersion, auto& appVersion, auto& appKey,
       auto& advertisingId, auto& appsFlyerId, auto& sessionKey, auto& contractKey, auto& country) {
        kRoomFields(io, matchId, publicId, country);
        IdentityFields(io, installId, protocolVersion, appVersion, appKey, advertisingId, appsFlyerId, sessionKey,
                       contractKey);
    }};
inline constexpr Message kLaunchMatch{LaunchMatch, &IMatchMakerApi::LaunchMatch, kRoomFields};
inline constexpr Message kLeaveMatch{LeaveMatch, &IMatchMakerApi::LeaveMatch, kRoomFields};
inline constexpr Message kSetReady{SetReady, &IMatchMakerApi::SetReady,
                                   [](auto io, auto& matchId, auto& publicId, auto& isReady, auto& country) {
                                       kRoomFields(io, matchId, publicId, country);
                                       io.Field("IsReady", isReady);
                                   }};
inline constexpr Message kSetupMatch{
    SetupMatch, &IMatchMakerApi::SetupMatch,
    [](auto io, auto& matchId, auto& publicId, auto& matchType, auto& custom, auto& country) {
        kRoomFields(io, matchId, publicId, country);
        // The settings travel packed in one 32-bit number. When writing, `raw` is what goes out;
        // when reading, Field overwrites it and the settings are rebuilt from it. The assignment
        // is compiled for loading only, as the arguments may be const when writing.
        uint32_t raw = custom.Serialize();
        io.Field("CustomSettings", raw);
        if constexpr (decltype(io)::kLoading) custom = std::decay_t<decltype(custom)>::Deserialize(raw);
        WireField(io, "MatchType", matchType);
    }};
inline constexpr Message kGetPublicMatches{GetOpenMatches, &IMatchMakerApi::GetPublicMatches,
                                           [](auto io, auto& level, auto& /*country*/) { io.Field("level", level); }};
// The match id travels under the key "password".
inline constexpr Message kGetPrivateMatches{
    GetPrivateMatches, &IMatchMakerApi::GetPrivateMatches,
    [](auto io, auto& matchId, auto& /*country*/) { io.Field("password", matchId); }};
// Left out of kRegional because its last argument is an int32_t, not a country string; Dispatch
// delivers it separately.
inline constexpr Message kRunCheat{
    RunCheat, &IMatchMakerApi::RunCheat,
    [](auto io, auto& name, auto& /*val1*/, auto& /*val2*/) { io.Field("cheatName", name); }};

/// Those whose last argument is the country.
inline constexpr std::tuple kRegional{kStartMatch, kJoinMatch,  kLaunchMatch,      kLeaveMatch,
                                      kSetReady,   kSetupMatch, kGetPublicMatches, kGetPrivateMatches};

}  // namespace lobby_service::mm_requests

/// From the match maker to the game.
namespace lobby_service::mm_replies {

using enum EMatchMakerClientMessage;

inline constexpr Message kStatusMessage{StatusMessage, &IMatchMakerClientApi::StatusMessage, Keys("msg", "status")};
inline constexpr Message kConnectToBattle{ConnectToBattle, &IMatchMakerClientApi::ConnectToBattle, Keys("")};
// The count goes as one byte, so a list may hold at most 255 matches;
// MmClientApiTranscoder::ReceiveMatches cuts it before sending.
inline constexpr Message kReceiveMatches{GetMatches, &IMatchMakerClientApi::ReceiveMatches, [](auto io, auto& matches) {
                                             io.List("matchesCount", As<uint8_t>, "matches", matches,
                                                     [&](auto& match) { io.Field("", match); });
                                         }};

inline constexpr std::tuple kAll{kStatusMessage, kConnectToBattle, kReceiveMatches};

}  // namespace lobby_service::mm_replies
