#pragma once

#include "core/entities/async_systems.h"
#include "engine/log.h"
#include "framework/messages/binary_loop_back.h"
#include "lobby_service/host/local_battle_profile_api.h"
#include "lobby_service/messages/client_message_resender.h"

namespace lobby_service {

/// Stands before the in-process profile service, and sees to it that the service has a profile to work on.
class ProfileApiSyncPoint final : public DefaultTransceiver {
public:
    ProfileApiSyncPoint(PlayerProfile& hostProfile, const PlayerProfile& profileCache)
        : _hostProfile(hostProfile), _profileCache(profileCache) {}

    /// A request that fails here is logged and dropped: it gets no reply, and its resender's time-out applies.
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override {
        Guarded("ProfileApiSyncPoint", [&] {
            FillHostProfile(_hostProfile, _profileCache);
            DefaultTransceiver::Receive(header, buffer, offset);
        });
    }

    /// Hands a reply on towards the game; the sender's own result is not waited for.
    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                           int bytesToSend) override {
        header.Write(buffer);
        static_cast<void>(DefaultTransceiver::Send(channel, header, buffer, bytesToSend));
        return Answered();
    }

private:
    PlayerProfile& _hostProfile;
    const PlayerProfile& _profileCache;
};

/// The way of one API's requests to a service in this process and back, a frame in each direction; and which API,
/// this or one on the network, is current.
template <class Api>
class LocalChain final : public Trackable {
public:
    /// The stack is the host's, and outlives the chain.
    LocalChain(Api& local, ResendMessagesStack& stack)
        : _local(local), _stack(stack), _resender(_stack, [this] { return _current == &_local; }) {}

    /// `requests` both encodes for the game and decodes for the service, and `replies` the other way round. Requests
    /// reach the former through `entry`, and replies leave through `exit` when one is given.
    void Wire(auto& requests, auto& replies, IReceiver& entry, AsyncReceive& pump, ITransceiver* exit = nullptr) {
        requests.ClientApi = &replies;
        requests.SetSender(&_resender);
        _resender.SetSender(&_toService);
        _toService.SetReceiver(&entry);
        replies.SetSender(exit ? static_cast<ISender*>(exit) : &_toGame);
        if (exit) exit->SetSender(&_toGame);
        _toGame.SetReceiver(&_resender);
        _resender.SetReceiver(&replies);
        pump.Receivers().Connect(this, [this] {
            _toService.ReadMessages();
            _toGame.ReadMessages();
            _resender.ProcessUnrespondedMessages();
        });
    }

    Api& Current() const { return *_current; }
    ResendMessagesStack& CurrentStack() const { return *_currentStack; }
    /// A failing clean-up of the old stack is logged, and the swap goes on.
    void Use(Api& api, ResendMessagesStack& stack) {
        if (&stack != _currentStack) Guarded("Swapping the lobby API", [&] { _currentStack->CleanUp(); });
        _current = &api;
        _currentStack = &stack;
    }
    void UseLocal() { Use(_local, _stack); }

private:
    Api& _local;
    ResendMessagesStack& _stack;
    ClientMessageResender _resender;
    BinaryLoopBack _toService;
    BinaryLoopBack _toGame;
    Api* _current = &_local;
    ResendMessagesStack* _currentStack = &_stack;
};

}  // namespace lobby_service
