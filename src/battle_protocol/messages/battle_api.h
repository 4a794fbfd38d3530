#pragma once

#include <string>

#include "battle_protocol/messages/net_records.h"

namespace battle_protocol {

enum class EBattleApiMessage : uint8_t {
    Ping = 0,
    StartPlay = 100,
    RequestBattleEnd = 101,
    Input = 104,
    BuyDrones = 110,
    BuyMedkit = 111,
    BuyAmmo = 113,
    ForceRespawn = 114,
    ReadyRespawn = 116,
    ResultsReceived = 241,
    RunCheat = 255,
};

/// What a client asks of its battle server. Answers come through `IBattleClientApi`.
/// A client passes its own ids; they arrive as the server's.
class IBattleApi {
public:
    virtual ~IBattleApi() = default;

    /// `joinKey` is the secret that the match maker gave this player alone, with which it proves its seat.
    virtual void StartPlay(const std::optional<std::string>& publicId, uint32_t matchSession, Guid joinKey,
                           bool testPlayer) = 0;
    virtual void RequestBattleExit(PlayerId player) = 0;
    virtual void SendInput(const NetInputData& input) = 0;
    /// For a price, without waiting.
    virtual void ForceRespawn(PlayerId player) = 0;
    /// A human gets no mob, the first neither, before saying this.
    virtual void ReadyRespawn(PlayerId player) = 0;
    virtual void BuyMedKit(PlayerId player) = 0;
    virtual void BuyAmmo(PlayerId player) = 0;
    virtual void BuyDrones(PlayerId player) = 0;
    virtual void ResultsReceived() = 0;
    virtual void RunCheat(PlayerId player, const std::optional<std::string>& name, int val1, int val2) = 0;
};

}  // namespace battle_protocol
