/*
 * Saves, loads, hashes and prints one player's entry. Save writes the public id first and stops
 * there for an empty entry; otherwise PlayerFields runs the remaining fields with a hash among
 * them. Load goes the same way, then recomputes the hash from what it read and compares it with
 * the stored one, logging the entry through ToString if they differ.
 */
#include "gamedata/records/battle_player_data.h"

#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "framework/serialization/instantiate.h"
#include "framework/util/checksum.h"
#include "gamedata/records/record_fields.h"

namespace gamedata {

namespace {

/// All that follows the public id.
void PlayerFields(auto io, auto& self, int32_t& hash) {
    io.Field("JoinBattleTime", self.JoinBattleTime);
    io.Field("hardMoney", self.HardMoney);
    io.Field("softMoney", self.SoftMoney);
    io.Field("battleNumber", self.BattleNumber);
    io.Field("health", self.Health);
    io.Field("piercingBulletsCount", self.Consumables.CoverPiercingCount);
    io.Field("medikitCount", self.Consumables.MediKitCount);
    io.Field("droneCount", self.Consumables.DroneCount);
    io.Align4();
    // The hash stands ahead of most fields that it covers, so on loading it can be compared only
    // after the whole list has been read.
    io.Field("hash", hash);
    io.Field("characterData", self.CharacterData);
    io.Field("playerName", self.Name);
    io.Field("", self.Skin);
    io.Field("level", self.Level);
    NumberedFields(io, "condition", self.InterestedConditions, As<uint8_t>);
    io.Field("Rank", self.Rank);
    io.Field("AppVersion", self.AppVersion);
    io.Field("InstallId", self.InstallId);
    io.Field("SessionKey", self.SessionKey);
    io.Field("AppKey", self.AppKey);
    io.Field("AdvertisingId", self.AdvertisingId);
    io.Field("AppsFlyerId", self.AppsflyerId);
    // Without a secret of its own, anyone who knew a player's public id and the session could take that player's seat.
    io.Field("JoinKey", self.JoinKey);
}

// The hashes shown beside the values are terms that GetHashCode combines, which helps to trace a
// mismatch to one part.
std::string WithHash(const auto& value) {
    return Format("{0}({1})", value, value.GetHashCode());
}

std::string WithChecksum(const std::string& text) {
    return Format("{0}({1})", text, Checksum::GetChecksum(text));
}

}  // namespace

int Consumables::GetHashCode() const {
    // Each count gets its own shift: two piercing, one medikit and one drone give 0x01020100.
    // Widening to uint32_t keeps the shifts unsigned, so high bits drop out without signed
    // overflow.
    return static_cast<int>(uint32_t{CoverPiercingCount} << 16 ^ uint32_t{DroneCount} << 24 ^
                            uint32_t{MediKitCount} << 8);
}

std::string Consumables::ToString() const {
    return Format("Med {0}, pierce {1}, drone {2}", MediKitCount, CoverPiercingCount, DroneCount);
}

void BattlePlayerData::Save(auto& out) const {
    out.Align8();
    out.SetUInt64("pid", PublicId.Raw());
    // Load stops at the same place, so an empty entry takes up the id alone; the two tests must
    // stay alike.
    if (IsEmpty()) return;
    int32_t hash = GetHashCode();
    PlayerFields(Saving(out), *this, hash);
}

// Assigning a fresh entry that holds only the id puts the other fields back to their defaults, so
// nothing of an earlier entry survives, even when the new one is empty.
void BattlePlayerData::Load(auto& in) {
    in.Align8();
    *this = {.PublicId = gamedata::PublicId(in.GetUInt64("pid"))};
    if (IsEmpty()) return;
    int32_t storedHash = 0;
    PlayerFields(Loading(in), *this, storedHash);
    if (storedHash == GetHashCode()) return;
    Debug::LogError(
        "[BattlePlayerData] - Load: [BattlePlayerData]-[Load] is failed. Stored hash {0}, actual hash {1}"
        "Actual data: {2}",
        storedHash, GetHashCode(), *this);
}

INSTANTIATE_SAVE_LOAD(BattlePlayerData);

// A changed field shows up on loading only if it takes part here. The value is saved with the
// entry, so a different formula would make entries written earlier log a mismatch.
int BattlePlayerData::GetHashCode() const {
    int hash = PublicId.GetHashCode() ^ InterestedConditions.GetHashCode() ^ CharacterData.GetHashCode() ^
               Consumables.GetHashCode() ^ Skin.GetHashCode();
    for (const std::string* text : {&Name, &InstallId, &SessionKey, &AppKey}) hash ^= Checksum::GetChecksum(*text);
    return hash ^ Health ^ static_cast<int>(HardMoney ^ SoftMoney) ^ Level ^ Rank;
}

// The install id, session key and app key are secrets: the line carries their checksums alone.
std::string BattlePlayerData::ToString() const {
    std::vector<std::string> conditions;
    for (const BattleScoreTypeId condition : InterestedConditions) conditions.push_back(condition.ToString());
    return Format("UserId {0}, name {1}, health {2}, hard {3},soft {4}, char {5}, ", WithHash(PublicId),
                  WithChecksum(Name), Health, HardMoney, SoftMoney, WithHash(Skin)) +
           Format("level {0}, rank {1}, install id ({2}), session key ({3}), ", Level, Rank,
                  Checksum::GetChecksum(InstallId), Checksum::GetChecksum(SessionKey)) +
           Format("app key ({0}), cond {1}({2}), ", Checksum::GetChecksum(AppKey), Join(", ", conditions),
                  InterestedConditions.GetHashCode()) +
           Format("data {0}, cons {1}, ", WithHash(CharacterData), WithHash(Consumables)) +
           Format("join time {0}, hash {1}", JoinBattleTime, GetHashCode());
}

}  // namespace gamedata
