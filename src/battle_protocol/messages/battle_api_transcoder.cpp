#include "battle_protocol/messages/battle_api_transcoder.h"

#include "battle_protocol/messages/message_metrics.h"
#include "framework/serialization/json_serializer.h"

namespace battle_protocol {

template <class S>
void BattleApiTranscoder<S>::StartPlay(const std::optional<std::string>& publicId, uint32_t matchSession, Guid joinKey,
                                       bool testPlayer) {
    S& out = this->StartBody();
    out.SetUInt32("MatchSession", matchSession);
    out.SetBoolean("TestPlayer", testPlayer);
    out.SetString("PublicId", publicId);
    out.SetGuid("JoinKey", joinKey);
    Post(EBattleApiMessage::StartPlay);
}

template <class S>
void BattleApiTranscoder<S>::SendInput(const NetInputData& input) {
    NetInputData sent = input;
    sent.PlayerRoomId = PlayerId::GetHostId(input.PlayerRoomId);
    sent.Save(this->StartBody());
    // A lost input costs a moment of aim, which the next one mends; a lost shot would be lost for good.
    Post(EBattleApiMessage::Input, input.FireDirection != Vec3() ? EChannel::Reliable : EChannel::Unreliable);
}

template <class S>
void BattleApiTranscoder<S>::RequestBattleExit(PlayerId player) {
    PostAbout(EBattleApiMessage::RequestBattleEnd, player);
}

template <class S>
void BattleApiTranscoder<S>::ForceRespawn(PlayerId player) {
    PostAbout(EBattleApiMessage::ForceRespawn, player);
}

template <class S>
void BattleApiTranscoder<S>::ReadyRespawn(PlayerId player) {
    PostAbout(EBattleApiMessage::ReadyRespawn, player);
}

template <class S>
void BattleApiTranscoder<S>::BuyMedKit(PlayerId player) {
    PostAbout(EBattleApiMessage::BuyMedkit, player);
}

template <class S>
void BattleApiTranscoder<S>::BuyAmmo(PlayerId player) {
    PostAbout(EBattleApiMessage::BuyAmmo, player);
}

template <class S>
void BattleApiTranscoder<S>::BuyDrones(PlayerId player) {
    PostAbout(EBattleApiMessage::BuyDrones, player);
}

template <class S>
void BattleApiTranscoder<S>::ResultsReceived() {
    static_cast<void>(this->SendEmptyMessage(EBattleApiMessage::ResultsReceived, EChannel::Reliable));
}

template <class S>
void BattleApiTranscoder<S>::RunCheat(PlayerId player, const std::optional<std::string>& name, int val1, int val2) {
    S& out = this->StartBody();
    out.SetInt32("val1", val1);
    out.SetInt32("val2", val2);
    out.SetUInt16("pid", PlayerId::GetHostId(player).Raw());
    out.SetString("name", name);
    Post(EBattleApiMessage::RunCheat);
}

template <class S>
void BattleApiTranscoder<S>::PostAbout(EBattleApiMessage message, PlayerId player) {
    this->StartBody().SetUInt16("roomId", PlayerId::GetHostId(player).Raw());
    Post(message);
}

template <class S>
void BattleApiTranscoder<S>::Post(EBattleApiMessage message, EChannel channel) {
    static_cast<void>(this->SendBody(message, channel));  // answers are messages of their own
}

template <class S>
void BattleApiTranscoder<S>::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    if (!this->ReadBody(header, buffer, offset)) return;
    const auto message = static_cast<EBattleApiMessage>(header.MessageType);
    {
        const TimerToken timer =
            Stovelog::IsConfigured() ? Stovelog::Timer(MessageMetricName("MsgExecTime", message)) : TimerToken();
        Dispatch(message);
    }
    CountMessageBytes("RecvMsgSize", message, header.SizeWithHeader());
}

template <class S>
void BattleApiTranscoder<S>::Dispatch(EBattleApiMessage message) {
    S& in = this->Serializer;
    IBattleApi& server = Linked(this->Receiver);
    const auto readSeat = [&] { return PlayerId(in.GetUInt16("roomId")); };
    switch (message) {
        case EBattleApiMessage::Ping: return;
        case EBattleApiMessage::Input: return server.SendInput(NetInputData::Load(in));
        case EBattleApiMessage::RequestBattleEnd: return server.RequestBattleExit(readSeat());
        case EBattleApiMessage::BuyDrones: return server.BuyDrones(readSeat());
        case EBattleApiMessage::BuyMedkit: return server.BuyMedKit(readSeat());
        case EBattleApiMessage::BuyAmmo: return server.BuyAmmo(readSeat());
        case EBattleApiMessage::ForceRespawn: return server.ForceRespawn(readSeat());
        case EBattleApiMessage::ReadyRespawn: return server.ReadyRespawn(readSeat());
        case EBattleApiMessage::ResultsReceived: return server.ResultsReceived();
        case EBattleApiMessage::StartPlay: {
            const uint32_t matchSession = in.GetUInt32("MatchSession");
            const bool testPlayer = in.GetBoolean("TestPlayer");
            const std::optional<std::string> publicId = in.GetString("PublicId");
            return server.StartPlay(publicId, matchSession, in.GetGuid("JoinKey"), testPlayer);
        }
        case EBattleApiMessage::RunCheat: {
            const int val1 = in.GetInt32("val1");
            const int val2 = in.GetInt32("val2");
            const PlayerId player(in.GetUInt16("pid"));
            return server.RunCheat(player, in.GetString("name"), val1, val2);
        }
    }
    throw std::out_of_range(Format("MessageId: {0}", message));
}

template class BattleApiTranscoder<BinarySerializer>;
template class BattleApiTranscoder<JsonSerializer>;

}  // namespace battle_protocol
