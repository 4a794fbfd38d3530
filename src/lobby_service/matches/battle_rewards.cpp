/*
 * Writes BattleRewards to bytes and reads them back through one shared field list, so saving and
 * loading cannot drift apart.
 */
#include "lobby_service/matches/battle_rewards.h"

#include "framework/messages/message_header.h"
#include "framework/serialization/binary_serializer.h"
#include "framework/serialization/serializer.h"

namespace lobby_service {
namespace {

// Both directions run through these lines, so a field added or moved here changes the format for
// writer and reader alike.
void RewardsFields(auto io, auto& self) {
    io.Field("Soft", self.Soft);
    io.Field("Xp", self.Xp);
    io.Field("", self.EndedTempWeapon);
    io.Field("LevelUpReward", self.LevelUpReward);
    io.Field("RankUpReward", self.RankUpReward);
    int slot = 0;
    for (auto& reward : self.MatchRewards) io.Field(std::to_string(slot++), reward);
}

}  // namespace

void BattleRewards::Save(ISerializer& out) const {
    RewardsFields(Saving(out), *this);
}

void BattleRewards::Load(ISerializer& in) {
    RewardsFields(Loading(in), *this);
}

Bytes BattleRewards::ToBytes() const {
    Bytes bytes(MessageHeader::kMaxBodySize);
    BinarySerializer out;
    out.StartMessage(bytes);
    Save(out);
    // The buffer starts at the largest body size and is cut to the length WriteEnd returns.
    bytes.resize(out.WriteEnd(bytes, true));
    return bytes;
}

BattleRewards BattleRewards::FromBytes(std::span<const uint8_t> bytes) {
    BinarySerializer in;
    in.Read(bytes);
    BattleRewards rewards;
    rewards.Load(in);
    return rewards;
}

}  // namespace lobby_service
