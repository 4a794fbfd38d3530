#pragma once

#include "battle/ids/mob_id.h"
#include "battle_protocol/layer.h"
#include "core/entities/safe_entity_manager.h"
#include "engine/math/math.h"
#include "framework/serialization/serializer_interface.h"
#include "framework/util/bits.h"
#include "gamedata/records/battle_player_data.h"
#include "modes/session/game_mode_data.h"

// The records that battle messages carry. A reader throws when the bytes make no such record.

namespace battle_protocol {

/// One frame of a client's input. The flag bytes are those of `InputData`.
struct NetInputData {
    bool UseState() const { return FlagSet2[1]; }

    void Save(ISerializer& out) const;
    static NetInputData Load(ISerializer& in);

    Vec3 FireDirection;         // zero when there is none
    float ClientTime = 0;       // the session's play time as the client sees it
    float RealTimeOfInput = 0;  // the client's own clock, which the server echoes
    PlayerId PlayerRoomId;
    uint8_t InputTick = 0;
    uint8_t FlagSet1 = 0;
    ByteFlags FlagSet2;
    uint8_t FlagSet3 = 0;
    float RotYaw = 0;
    float RotPitch = 0;
    uint8_t GoToGroup = 0;  // 0 for none
};

/// The snapshot of one character.
class NetMobData {
public:
    // A full turn is stepped over 365 degrees; peers rely on it.
    static constexpr float AnglePrecision = 365.0f / 255;
    static constexpr float AnglePrecision16 = 365.0f / 65535;
    static constexpr float MoveCooldownTimerPrecision = 30.0f / 255;

    static uint8_t SerializeAngle(float angle);
    static float DeserializeAngle(uint8_t steps) { return steps * AnglePrecision; }
    static int16_t SerializeAngle16(float angle) { return Truncate<int16_t>(angle / AnglePrecision16); }
    static float DeserializeAngle16(int16_t steps) { return steps * AnglePrecision16; }
    static uint8_t SerializeMoveCooldownTimer(float seconds);
    static float DeserializeMoveCooldownTimer(uint8_t steps) { return steps * MoveCooldownTimerPrecision; }

    /// x is the head's pitch, y the body's yaw.
    Vec2 Rotation() const { return {DeserializeAngle(_rotationX), DeserializeAngle16(_rotationY)}; }
    void SetRotation(Vec2 angles);
    float MoveCooldownTimer() const { return DeserializeMoveCooldownTimer(_moveCooldownTimer); }
    void SetMoveCooldownTimer(float seconds) { _moveCooldownTimer = SerializeMoveCooldownTimer(seconds); }

    bool Visibility() const { return _flags[0]; }
    void SetVisibility(bool value) { _flags.Set(0, value); }
    bool ServerAim() const { return _flags[2]; }
    void SetServerAim(bool value) { _flags.Set(2, value); }
    bool ServerWantsAim() const { return _flags[3]; }
    void SetServerWantsAim(bool value) { _flags.Set(3, value); }
    bool ServerCover() const { return _flags[4]; }
    void SetServerCover(bool value) { _flags.Set(4, value); }
    bool ServerSeekCover() const { return _flags[5]; }
    void SetServerSeekCover(bool value) { _flags.Set(5, value); }
    bool ServerMoving() const { return _flags[6]; }
    void SetServerMoving(bool value) { _flags.Set(6, value); }
    bool MarkedByDrone() const { return _flags[7]; }
    void SetMarkedByDrone(bool value) { _flags.Set(7, value); }

    /// Only a moving mob sends its position; a standing one is at its shoot point on the reader's map.
    void Save(ISerializer& out) const;
    static NetMobData Load(ISerializer& in, uint16_t session);

    MobId Id;
    uint8_t ShootPointIndex = 0;  // a raw ShootPointId
    uint8_t InputTick = 0;
    Vec3 Position;
    uint16_t State = 0;  // a raw MobStates
    uint16_t HP = 0;
    uint8_t Ammo = 0;
    BuffKind ActivePerk = BuffKind::None;
    BuffKind ActiveDefenceConsumable = BuffKind::None;
    uint16_t DroneTargets = 0;

private:
    static void StateFields(auto io, auto& self);

    uint8_t _rotationX = 0;
    int16_t _rotationY = 0;
    uint8_t _moveCooldownTimer = 0;
    ByteFlags _flags;
};

/// The snapshot of one NPC.
struct NetNpcData {
    void Save(ISerializer& out) const;
    static NetNpcData Load(ISerializer& in, uint16_t session);

    MobId Id;
    Vec3 Position;
    float Rotation = 0;  // yaw in degrees
    uint16_t Health = 0;
    uint8_t State = 0;  // an NpcData::EState
    EntityType Type;
    ByteFlags Flags;
};

/// A bullet as it left the muzzle.
struct NetShotData {
    bool IsFakeShot() const { return Flags[0]; }
    void SetIsFakeShot(bool value) { Flags.Set(0, value); }
    bool IsPiercingBullet() const { return Flags[1]; }
    void SetIsPiercingBullet(bool value) { Flags.Set(1, value); }

    void Save(ISerializer& out) const;
    static NetShotData Load(ISerializer& in, uint16_t session);

    MobId Source;
    Vec3 Position;
    Vec3 Direction;
    ByteFlags Flags;
};

/// What the clients know of a seat's player.
struct NetPlayerData {
    NetPlayerData() = default;
    NetPlayerData(const SafeEntityManager& manager, Entity player);

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    static NetPlayerData CreateAndLoad(ISerializer& in);

    PlayerId Id;
    uint8_t TeamId = 0;
    uint8_t Level = 0;
    uint8_t Rank = 0;
    uint16_t Health = 0;
    uint16_t Armor = 0;
    uint32_t HardMoney = 0;  // left
    uint32_t SoftMoney = 0;
    uint64_t Uid = 0;
    BattleCharacterData CharacterData;
    gamedata::Consumables Consumables;        // for this life
    gamedata::Consumables ConsumablesPlayer;  // the whole stock
    MobViewSkinData Skin;
    NString64 Name;
};

/// A session's clock, seat states and scores.
class NetGameModeData {
public:
    NetGameModeData() = default;
    explicit NetGameModeData(const GameModeData& source);

    /// The seats that are sent; 0 in a loaded record.
    uint8_t PlayersCount() const { return _playersCount; }

    void Save(ISerializer& out) const;
    static NetGameModeData Load(ISerializer& in);

    float PlayTime = 0;
    StructArray16<GameMode::EState> PlayerStates;
    GameScore Score;

private:
    uint8_t _playersCount = 0;
};

/// A vector as three floats, under the given keys.
using VectorKeys = std::array<std::string_view, 3>;
void VectorFields(auto io, const VectorKeys& keys, auto& vector) {
    for (int axis = 0; axis < Vec3::length(); ++axis) io.Field(keys[axis], vector[axis]);
}
bool IsFiniteVector(Vec3 vector);

/// Half precision, in which positions travel. Ties round away from zero.
uint16_t FloatToHalf(float value);
float HalfToFloat(uint16_t half);

}  // namespace battle_protocol
