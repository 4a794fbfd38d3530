/*
 * Turns the battle records into serializer fields and back. For most records one template lists
 * the fields for both directions: Saving or Loading picks the overload, so the order of calls in
 * that template is the wire order for writer and reader alike. A mob's leading fields are written
 * by hand, because its flags decide whether a position follows. Mob, NPC and shot loaders seed the
 * id with the session first, since the bytes hold only the index, and refuse positions that are
 * not finite.
 */
#include "battle_protocol/messages/net_records.h"

#include <bit>

#include "battle/buffs/consumables_data.h"
#include "battle/map/map.h"
#include "battle/players/player_data.h"
#include "framework/serialization/serializer.h"
#include "gamedata/records/record_fields.h"

namespace battle_protocol {
namespace {

constexpr VectorKeys kPositionKeys{"pos_x", "pos_y", "pos_z"};
constexpr VectorKeys kDirectionKeys{"dir_x", "dir_y", "dir_z"};

// The two floating-point formats.
constexpr uint32_t kFloatSign = 0x8000'0000;
constexpr uint16_t kHalfSign = 0x8000;
constexpr uint16_t kHalfInfinity = 0x7C00;
constexpr uint16_t kHalfNan = 0x7E00;
constexpr int kSignShift = 16;
// A float has 23 bits of mantissa and a half has 10, so 13 are dropped.
constexpr int kMantissaShift = 13;
constexpr float kBiasRatio = 0x1p112f;  // between exponent biases of 127 and 15

/// Capped above, and wrapping below zero.
uint8_t ToByteSteps(float value, float step) {
    // The fraction is cut, not rounded: 90 degrees over steps of 365/255 is 62.9, goes as 62 and
    // reads back as about 88.7. A timer of 40 seconds is capped at 255 steps and reads back as 30.
    return TruncateWrapping<uint8_t>(std::min(value / step, float{UINT8_MAX}));
}

void SeatField(const Saving<ISerializer>& io, std::string_view name, PlayerId id) {
    io.Field(name, id.Raw());
}

void SeatField(const Loading<ISerializer>& io, std::string_view name, PlayerId& id) {
    // The width read here has to match what Raw() gives the writer.
    id = PlayerId(io.Serializer().GetUInt16(name));
}

/// Only the index travels; the reader keeps the session that `id` has.
void MobField(const Saving<ISerializer>& io, std::string_view name, MobId id) {
    io.Field(name, id.Mob());
}

void MobField(const Loading<ISerializer>& io, std::string_view name, MobId& id) {
    // The session must already be in the id when this runs, which is why the Load methods start
    // from MobId(session, 0).
    id = MobId(id.SessionId(), io.Serializer().GetByte(name));
}

// A position or direction that is no number would spread through the ray casts and views of the client.
void RequireFinite(Vec3 vector) {
    if (!IsFiniteVector(vector)) throw SerializationError("A position or direction is not finite");
}

void InputFields(auto io, auto& input) {
    VectorFields(io, {"fireDirection_x", "fireDirection_y", "fireDirection_z"}, input.FireDirection);
    io.Field("rotYaw", input.RotYaw);
    io.Field("rotPitch", input.RotPitch);
    io.Field("modeTime", input.ClientTime);
    io.Field("timeOfInput", input.RealTimeOfInput);
    SeatField(io, "playerRoomId", input.PlayerRoomId);
    io.Field("flagSet1", input.FlagSet1);
    io.Field("flagSet2", input.FlagSet2.Value);
    io.Field("flagSet3", input.FlagSet3);
    io.Field("inputTick", input.InputTick);
    io.Field("gotoGroup", input.GoToGroup);
}

void NpcFields(auto io, auto& npc) {
    io.Field("Flags", npc.Flags.Value);
    MobField(io, "id", npc.Id);
    io.Field("state", npc.State);
    // Flags, id and state take one byte each, so the floats need padding before them.
    io.Align4();
    io.Field("rot", npc.Rotation);
    VectorFields(io, kPositionKeys, npc.Position);
    io.Field("health", npc.Health);
    IdField(io, "type", npc.Type);
}

void ShotFields(auto io, auto& shot) {
    // A shot ends in single bytes, so the next record cannot count on starting at a multiple of
    // four and aligns itself.
    io.Align4();
    VectorFields(io, kPositionKeys, shot.Position);
    VectorFields(io, kDirectionKeys, shot.Direction);
    MobField(io, "source", shot.Source);
    io.Field("flags", shot.Flags.Value);
}

void PlayerFields(auto io, auto& player) {
    io.Align8();
    io.Field("uid", player.Uid);
    SeatField(io, "id", player.Id);
    io.Field("health", player.Health);
    io.Field("hardMoney", player.HardMoney);
    io.Field("softMoney", player.SoftMoney);
    io.Field("armor", player.Armor);
    io.Field("teamId", player.TeamId);
    io.Field("level", player.Level);
    io.Field("rank", player.Rank);
    io.Field("", player.Skin);
    io.Field("", player.CharacterData);
    // The counts below are 16 bits wide. The keys with a "p" carry the player's whole stock, the
    // others what is left for this life.
    io.Align2();
    io.Field("cons1Count", player.Consumables.CoverPiercingCount);
    io.Field("cons2Count", player.Consumables.MediKitCount);
    io.Field("cons3Count", player.Consumables.DroneCount);
    io.Field("cons1pCount", player.ConsumablesPlayer.CoverPiercingCount);
    io.Field("cons2pCount", player.ConsumablesPlayer.MediKitCount);
    io.Field("cons3pCount", player.ConsumablesPlayer.DroneCount);
    io.Field("name", player.Name);
}

void SeatStateFields(auto io, auto& mode, auto& count) {
    io.Align4();
    io.Field("syncPlayTime", mode.PlayTime);
    io.Field("playerCount", count);
    // When loading, the count comes straight from the bytes, so it is checked before the span is
    // made; a larger one would let the loop below write past the array.
    if (count > mode.PlayerStates.Length()) throw SerializationError("More players than a session has seats");
    const std::span states(mode.PlayerStates.begin(), count);
    NumberedFields(io, "state_", states, As<uint8_t>);
}

}  // namespace

bool IsFiniteVector(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

uint16_t FloatToHalf(float value) {
    // Half of the last place that a half keeps, in float bits: adding it before the shift rounds
    // the magnitude to nearest, with ties going up.
    constexpr uint32_t kHalfStep = 1 << (kMantissaShift - 1);
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint32_t sign = (bits & kFloatSign) >> kSignShift;
    if (std::isnan(value)) return sign | kHalfNan;
    // Dividing by 2^112 moves the exponent to the half's bias: 1.0 is 0x3F800000, becomes
    // 0x07800000, and shifts to 0x3C00. Small values turn into subnormal floats, which line up
    // with subnormal halves. The bits below the rounding bit are cleared first, so that the
    // division cannot round them up into it.
    const float rebiased = std::bit_cast<float>(bits & ~kFloatSign & ~(kHalfStep - 1)) / kBiasRatio;
    // Past the largest half the shifted bits would run into the sign and read back as some other number, so such a
    // coordinate goes as an infinity, which the reader refuses.
    return sign | std::min<uint32_t>((std::bit_cast<uint32_t>(rebiased) + kHalfStep) >> kMantissaShift, kHalfInfinity);
}

float HalfToFloat(uint16_t half) {
    const uint32_t magnitude = half & ~kHalfSign;
    if (magnitude > kHalfInfinity) return std::numeric_limits<float>::quiet_NaN();
    // Infinity needs its own case: scaled like the rest, 0x7C00 would come out as 65536, a finite
    // number that RequireFinite lets through.
    const float value =
        magnitude == kHalfInfinity ? kInfinity : std::bit_cast<float>(magnitude << kMantissaShift) * kBiasRatio;
    return half & kHalfSign ? -value : value;
}

void NetInputData::Save(ISerializer& out) const {
    InputFields(Saving(out), *this);
}

NetInputData NetInputData::Load(ISerializer& in) {
    NetInputData input;
    InputFields(Loading(in), input);
    return input;
}

uint8_t NetMobData::SerializeAngle(float angle) {
    return ToByteSteps(angle, AnglePrecision);
}

uint8_t NetMobData::SerializeMoveCooldownTimer(float seconds) {
    return ToByteSteps(seconds, MoveCooldownTimerPrecision);
}

// Pitch is held in byte steps of about 1.43 degrees and yaw in 16-bit steps of about 0.0056, so
// Rotation() returns slightly different angles from those set here.
void NetMobData::SetRotation(Vec2 angles) {
    _rotationX = SerializeAngle(angles.x);
    _rotationY = SerializeAngle16(angles.y);
}

// The stored steps travel, not the angles and seconds, so loading and saving again loses no
// further precision. The four 16-bit fields stand together after the alignment and need no padding
// between them.
void NetMobData::StateFields(auto io, auto& self) {
    io.Align2();
    io.Field("state", self.State);
    io.Field("health", self.HP);
    io.Field("droneTargets", self.DroneTargets);
    io.Field("rot_y", self._rotationY);
    io.Field("rot_x", self._rotationX);
    io.Field("ammo", self.Ammo);
    io.Field("activePerk", self.ActivePerk);
    io.Field("activeDefenceConsumable", self.ActiveDefenceConsumable);
    io.Field("moveCooldownTimer", self._moveCooldownTimer);
    MobField(io, "id", self.Id);
    io.Field("inputTick", self.InputTick);
}

void NetMobData::Save(ISerializer& out) const {
    // The flags go first because the reader needs ServerMoving to know whether a position follows.
    out.SetByte("flags", _flags.Value);
    out.SetByte("shootPointIndex", ShootPointIndex);
    if (ServerMoving()) {
        out.Align2();
        // Three halves take 6 bytes instead of 12. Their step grows with distance from the origin:
        // between 64 and 128 it is 1/16, so 100.03 arrives as 100.
        for (int axis = 0; axis < Vec3::length(); ++axis)
            out.SetUInt16(kPositionKeys[axis], FloatToHalf(Position[axis]));
    }
    StateFields(Saving(out), *this);
}

NetMobData NetMobData::Load(ISerializer& in, uint16_t session) {
    NetMobData mob;
    mob.Id = MobId(session, 0);
    mob._flags.Value = in.GetByte("flags");
    mob.ShootPointIndex = in.GetByte("shootPointIndex");
    if (mob.ServerMoving()) {
        in.Align2();
        for (int axis = 0; axis < Vec3::length(); ++axis)
            mob.Position[axis] = HalfToFloat(in.GetUInt16(kPositionKeys[axis]));
        RequireFinite(mob.Position);
    } else {
        // The index is looked up on the current map, so that must be the map the sender plays on.
        mob.Position = Map::Current().GetShootPoint(ShootPointId::FromRawData(mob.ShootPointIndex))->Position();
    }
    StateFields(Loading(in), mob);
    return mob;
}

void NetNpcData::Save(ISerializer& out) const {
    NpcFields(Saving(out), *this);
}

NetNpcData NetNpcData::Load(ISerializer& in, uint16_t session) {
    NetNpcData npc{.Id = MobId(session, 0)};
    NpcFields(Loading(in), npc);
    // One check covers both fields: an infinity or NaN in either stays non-finite in the sum, and
    // opposite infinities give NaN.
    RequireFinite(npc.Position + npc.Rotation);
    return npc;
}

void NetShotData::Save(ISerializer& out) const {
    ShotFields(Saving(out), *this);
}

NetShotData NetShotData::Load(ISerializer& in, uint16_t session) {
    NetShotData shot{.Source = MobId(session, 0)};
    ShotFields(Loading(in), shot);
    RequireFinite(shot.Position + shot.Direction);
    return shot;
}

// The entity must have both PlayerData and ConsumablesData; the consumables for this life come
// from the latter.
NetPlayerData::NetPlayerData(const SafeEntityManager& manager, Entity player) {
    const auto& data = manager.GetComponentData<PlayerData>(player);
    Id = data.Id;
    TeamId = data.TeamId;
    Level = data.Level;
    Rank = data.Rank;
    Health = data.Health();
    Armor = data.Armor();
    HardMoney = data.HardMoneyLeft();
    SoftMoney = data.SoftMoneyLeft();
    Uid = data.Uid;
    CharacterData = data.CharacterData;
    Consumables = manager.GetComponentData<ConsumablesData>(player).ToConsumables();
    ConsumablesPlayer = data.Consumables;
    Skin = data.Skin;
    Name = NString64(data.Name());
}

void NetPlayerData::Save(ISerializer& out) const {
    PlayerFields(Saving(out), *this);
}

// Fields are overwritten in place, so a throw midway leaves the record partly read. CreateAndLoad
// starts from a fresh one instead.
void NetPlayerData::Load(ISerializer& in) {
    PlayerFields(Loading(in), *this);
}

NetPlayerData NetPlayerData::CreateAndLoad(ISerializer& in) {
    NetPlayerData player;
    player.Load(in);
    return player;
}

// The count comes from the mode's settings, so seats that nobody has filled yet are sent too.
NetGameModeData::NetGameModeData(const GameModeData& source)
    : PlayTime(source.PlayTimeSynced()),
      PlayerStates(source.GetPlayerStates()),
      Score(source.Score),
      _playersCount(GetPlayerCount(source.Settings().Players())) {}

void NetGameModeData::Save(ISerializer& out) const {
    SeatStateFields(Saving(out), *this, _playersCount);
    Score.Save(out, _playersCount);
}

NetGameModeData NetGameModeData::Load(ISerializer& in) {
    NetGameModeData mode;
    // The count serves only to read the states and is not kept, so saving a loaded record again
    // would write zero seats.
    uint8_t count = 0;
    SeatStateFields(Loading(in), mode, count);
    mode.Score.Load(in);
    return mode;
}

}  // namespace battle_protocol
