#pragma once

#include "battle/mobs/hit_records.h"
#include "battle/mobs/mob_states.h"
#include "battle/mobs/mob_stats.h"
#include "framework/util/bits.h"
#include "gamedata/gear/mob_view_skin_data.h"

namespace battle {

/// A player's character: where it stands, what it holds and how it fares. Large: use it by reference.
class MobData {
public:
    static constexpr int kKillRecords = 20;

    MobData() = default;
    /// The mob starts without hit points, with a full magazine, and in cover unless `isStand`.
    MobData(MobId id, Entity ownerPlayer, EntityType mobType, const StatsAccum::Base& stats, WeaponItem weapon,
            bool isBot, bool isStand);

    MobId Id() const { return _id; }

    uint16_t Health() const { return _health; }
    void SetHealth(uint16_t value) { _health = std::min(value, Stats.MaxHealth()); }
    uint16_t Armor() const { return _armor; }
    void SetArmor(uint16_t value) { _armor = std::min(value, Stats.MaxArmor()); }
    uint16_t HitPoints() const { return _health + _armor; }
    /// Fills health first.
    void SetHitPoints(uint16_t value);
    bool IsDead() const { return _health == 0; }
    /// Armour absorbs first.
    void DecreaseHitPoints(uint16_t damage);
    /// Heals first; the surplus mends the armour.
    void IncreaseHitPoints(uint16_t value);
    void RestoreHealth(uint16_t health);

    Quat Rotation() const;
    Quat HeadRotation() const;
    Vec3 Up() const;
    Vec3 Forward() const;
    Vec3 HeadForward() const;
    Vec3 GetHeadPosition() const;
    Vec3 GetFireOrigin() const;
    float ZoomNormalized() const;

    void MakeKill(Entity playerEntityVictim);
    void AutoSeekCover() { States.SetIsSeekingCover(true); }

    // The client counts the changes it predicts; a snapshot tells it by the tick whether the server has seen them.
    uint8_t InputTick() const { return _tick; }
    uint8_t IncrementTick();
    void UpdateTick(uint8_t tick) { _tick = tick; }
    bool IsActual(uint8_t tick) const;

    bool IsPerksInited() const { return _flags[0]; }
    void SetIsPerksInited(bool value) { _flags.Set(0, value); }
    bool IsInvisible() const { return _flags[2]; }
    void SetIsInvisible(bool value) { _flags.Set(2, value); }
    bool IsBot() const { return _flags[3]; }
    void SetIsBot(bool value) { _flags.Set(3, value); }

    // What happened to the mob in this tick.
    bool IsGetDamage() const { return _combatEvents[0]; }
    void SetIsGetDamage(bool value) { _combatEvents.Set(0, value); }
    bool IsMakeDamage() const { return _combatEvents[1]; }
    void SetIsMakeDamage(bool value) { _combatEvents.Set(1, value); }
    bool IsReloading() const { return _combatEvents[2]; }
    void SetIsReloading(bool value) { _combatEvents.Set(2, value); }
    bool IsRushed() const { return _combatEvents[3]; }
    void SetIsRushed(bool value) { _combatEvents.Set(3, value); }
    bool IsGetHeadshot() const { return _combatEvents[4]; }
    void SetIsGetHeadshot(bool value) { _combatEvents.Set(4, value); }
    bool IsMakeHeadshot() const { return _combatEvents[5]; }
    void SetIsMakeHeadshot(bool value) { _combatEvents.Set(5, value); }
    bool IsMakeShot() const { return _combatEvents[6]; }
    void SetIsMakeShot(bool value) { _combatEvents.Set(6, value); }
    bool IsMakeKill() const { return _combatEvents[7]; }
    void SetIsMakeKill(bool value) { _combatEvents.Set(7, value); }
    bool IsDeathAvoid() const { return _combatEvents2[0]; }
    void SetIsDeathAvoid(bool value) { _combatEvents2.Set(0, value); }
    bool IsMarkedByDrone() const { return _combatEvents2[1]; }
    void SetIsMarkedByDrone(bool value) { _combatEvents2.Set(1, value); }
    void ResetCombatEvents() { _combatEvents = _combatEvents2 = {}; }

    battle::HitRecords HitRecords;
    std::array<Entity, kKillRecords> KillPlayerRecords{};  // by seat: the players it has killed
    uint8_t TeamId = 0;
    Entity Player;
    MobViewSkinData Skin{};
    MobStates States;
    Vec3 Position;
    float BodyAngle = 0;  // yaw in degrees
    float HeadAngle = 0;  // pitch in degrees
    Item GetItemInHand;   // the low byte of its value counts the cartridges in the magazine
    MobStats Stats;
    float Zoom = 0;
    MobId LastHitterRoomId;  // who hit this mob last
    MobId LastHittedRoomId;  // whom this mob hit last
    float DiedAt = 0;
    float CoverCooldownTimer = 0;  // seconds until it may enter or leave cover again
    Entity Drone;
    Int16Flags DroneTargets;  // by mob index

private:
    MobId _id;
    Vec3 _headOffset;
    Vec3 _fireOffset;
    uint16_t _health = 0;
    uint16_t _armor = 0;
    ByteFlags _flags;
    ByteFlags _combatEvents;
    ByteFlags _combatEvents2;
    uint8_t _tick = 0;
};

}  // namespace battle
