/*
 * Turns match maker calls into messages and messages back into calls, with one class for each
 * direction. A request method hands its descriptor from mm_requests and its arguments to Request;
 * at the receiving end the header reaches Dispatch through ReceiveAsync or AwaitReply. Answers
 * travel back through the reply transcoder, where a status may name the sid of the request it
 * settles, while the other calls are pushed without one. Both classes are templates over the
 * serializer and are instantiated for binary and JSON.
 */
#pragma once

#include "lobby_service/messages/lobby_transcoder.h"
#include "lobby_service/messages/mm_messages.h"

namespace lobby_service {

/// Carries what the match maker tells the game.
template <class TSerializer>
class MmClientApiTranscoder final : public AReplyTranscoder<TSerializer, IMatchMakerClientApi> {
public:
    using ERequest = EMatchMakerMessage;
    MmClientApiTranscoder(ISender* sender, IMatchMakerClientApi* receiver)
        : AReplyTranscoder<TSerializer, IMatchMakerClientApi>(sender, receiver, "MmClientApiTranscoder") {}

    // This overload is not in IMatchMakerClientApi. The sid goes to ReplyTo apart from the
    // message's own fields, which are msg and status alone.
    void StatusMessage(ERequest msg, EMessageStatus status, uint32_t msgSid) {
        // The base class depends on TSerializer, so an unqualified ReplyTo would not be looked up
        // there; `this->` delays the lookup until instantiation.
        this->ReplyTo(msgSid, mm_replies::kStatusMessage, msg, status);
    }
    // The interface has no parameter for a sid, so this override passes 0 and shares the encoding
    // path of the overload above.
    void StatusMessage(ERequest msg, EMessageStatus status) override { StatusMessage(msg, status, 0); }
    void ConnectToBattle(const BattleConnectData& data) override { this->Push(mm_replies::kConnectToBattle, data); }
    /// Only the first 255 travel.
    void ReceiveMatches(const std::vector<RunningMatch>& matches) override;

    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
};

/// Carries the game's requests to the match maker.
template <class TSerializer>
class MmApiTranscoder : public ARequestTranscoder<TSerializer, IMatchMakerApi, MmClientApiTranscoder<TSerializer>> {
    using Base = typename MmApiTranscoder::ARequestTranscoder;
    using Base::Request;

public:
    MmApiTranscoder(ISender* sender, IMatchMakerApi* receiver) : Base("MMApiTranscoder", sender, receiver) {}

    // Arguments must keep the order of the parameters. Most are plain strings, so swapping two of
    // them, say appKey and appVersion, would still compile and put each value in the other's
    // place.
    Task<ApiResponse> StartMatch(EntityType matchType, PublicId publicId, EPrivateMode privateMode,
                                 std::string installId, uint8_t protocolVersion, std::string appVersion,
                                 std::string appKey, std::string advertisingId, std::string appsFlyerId,
                                 std::string sessionKey, std::string contractKey, int32_t clientHash,
                                 std::string countryCode) override {
        return Request(mm_requests::kStartMatch, matchType, publicId, privateMode, installId, protocolVersion,
                       appVersion, appKey, advertisingId, appsFlyerId, sessionKey, contractKey, clientHash,
                       countryCode);
    }
    // Takes a matchId where StartMatch takes a type, and has neither a private mode nor a client
    // hash. The two argument lists are therefore not interchangeable.
    Task<ApiResponse> JoinMatch(uint32_t matchId, PublicId publicId, std::string installId, uint8_t protocolVersion,
                                std::string appVersion, std::string appKey, std::string advertisingId,
                                std::string appsFlyerId, std::string sessionKey, std::string contractKey,
                                std::string countryCode) override {
        return Request(mm_requests::kJoinMatch, matchId, publicId, installId, protocolVersion, appVersion, appKey,
                       advertisingId, appsFlyerId, sessionKey, contractKey, countryCode);
    }
    Task<ApiResponse> LaunchMatch(uint32_t matchId, PublicId publicId, std::string countryCode) override {
        return Request(mm_requests::kLaunchMatch, matchId, publicId, countryCode);
    }
    Task<ApiResponse> SetupMatch(uint32_t matchId, PublicId publicId, EntityType matchType,
                                 IMatchMakerApi::CustomSettings customSettings, std::string countryCode) override {
        return Request(mm_requests::kSetupMatch, matchId, publicId, matchType, customSettings, countryCode);
    }
    // The wanted state is passed outright rather than toggled, so sending the same request twice
    // asks for the same state.
    Task<ApiResponse> SetReady(uint32_t matchId, PublicId publicId, bool readyStatus,
                               std::string countryCode) override {
        return Request(mm_requests::kSetReady, matchId, publicId, readyStatus, countryCode);
    }
    Task<ApiResponse> LeaveMatch(uint32_t matchId, PublicId publicId, std::string countryCode) override {
        return Request(mm_requests::kLeaveMatch, matchId, publicId, countryCode);
    }
    Task<ApiResponse> GetPublicMatches(uint8_t level, std::string countryCode) override {
        return Request(mm_requests::kGetPublicMatches, level, countryCode);
    }
    // Selects by matchId, whereas GetPublicMatches selects by level.
    Task<ApiResponse> GetPrivateMatches(uint32_t matchId, std::string countryCode) override {
        return Request(mm_requests::kGetPrivateMatches, matchId, countryCode);
    }
    Task<ApiResponse> RunCheat(std::string name, int32_t val1, int32_t val2) override {
        return Request(mm_requests::kRunCheat, name, val1, val2);
    }
    /// No match maker serves it.
    Task<ApiResponse> GetMatchesEnvironment(uint8_t level);
    /// Timed-out requests are told to the game's end of the chain, never to this one.
    void ReceiveError(MessageHeader /*header*/, std::span<const uint8_t> /*buffer*/, int /*offset*/) override {
        throw std::logic_error("[MMApiTranscoder] - ReceiveError: not implemented");
    }

protected:
    // The empty braces make a std::optional without a value, so Dispatch gets no signed-in id to
    // compare with. A subclass that knows the player can call Dispatch with one.
    Task<ApiResponse> ReceiveAsync(MessageHeader header) override { return Dispatch(header, kDefaultCountry, {}); }
    /// Messages carry no country, so each request is handled as from the default one.
    Task<> AwaitReply(MessageHeader header, bool read) override {
        // The helper gets the handler as a callback together with ClientApi. The callback keeps a
        // bare `this`, so the transcoder must stay alive for as long as the helper may call it.
        return MmAwaitHelper::ReceiveAsyc<TSerializer>(
            header, kDefaultCountry,
            [this, read](MessageHeader request, const std::string& countryCode) {
                // When read is false nothing is dispatched: the request is answered with
                // ServerFail at once, so the match maker never acts on it.
                return read ? Dispatch(request, countryCode, {}) : Answered(EMessageStatus::ServerFail);
            },
            this->ClientApi);
    }
    /// Given `signedIn`, a request in the name of anybody else is refused.
    Task<ApiResponse> Dispatch(MessageHeader header, const std::string& countryCode, std::optional<PublicId> signedIn);
};

// These declarations stop other translation units from instantiating the classes themselves.
// Members such as Receive and Dispatch have no body in this header, so a further serializer needs
// its own explicit instantiation where those bodies are.
extern template class MmClientApiTranscoder<BinarySerializer>;
extern template class MmClientApiTranscoder<JsonSerializer>;
extern template class MmApiTranscoder<BinarySerializer>;
extern template class MmApiTranscoder<JsonSerializer>;

}  // namespace lobby_service
