#pragma once

#include "lobby_service/messages/client_message_resender.h"
#include "lobby_service/messages/mm_transcoders.h"
#include "lobby_service/messages/profile_api_transcoder.h"
#include "lobby_service/messages/profile_client_api_transcoder.h"
#include "net/http/client_handshake.h"
#include "net/http/http_protocol.h"

namespace net {

/// The client's two message chains to the lobby services:
///
///     profile:      transcoder - resender - handshake - connect repeater - HTTP peer
///     match maker:  transcoder - resender - HTTP peer
class LobbyChains : public Trackable, Pinned {
public:
    LobbyChains();
    ~LobbyChains() override;

    /// Points the game's requests at the services, or back at the host in this process.
    void UseNetworkProfile(bool use);
    void UseNetworkMatchMaker(bool use);

    AClientHandshake<JsonSerializer>& ProfileHandshake() { return _profileHandshake; }
    HttpProtocol& ProfileProtocol() { return _profileProtocol; }
    HttpProtocol& MatchMakerProtocol() { return _matchMakerProtocol; }

private:
    HttpProtocol _profileProtocol;
    HttpProtocol _matchMakerProtocol;

    void CreateClientProfileStack();
    void CreateClientMatchMakerStack();
    void ProcessUnrespondedMessages();

    ResendMessagesStack _netProfileMessageStack;
    ConnectRepeater _repeater;
    AClientHandshake<JsonSerializer> _profileHandshake{_repeater};
    ClientMessageResender _profileResender;
    ProfileApiTranscoder<JsonSerializer> _netProfileApi{&_profileResender, nullptr};
    ProfileClientApiTranscoder<JsonSerializer> _profileReplies;

    ResendMessagesStack _netMatchMakerMessageStack;
    ClientMessageResender _matchMakerResender;
    MmApiTranscoder<JsonSerializer> _netMatchMakerApi{&_matchMakerResender, nullptr};
    MmClientApiTranscoder<JsonSerializer> _matchMakerReplies;
};

}  // namespace net
