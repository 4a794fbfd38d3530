#include "battle/mobs/mob_data.h"

#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "gamedata/world/mob_info.h"

namespace battle {

void MobStates::Internal_SetIsInCover(bool state, MobData& mob) {
    if (state == IsInCover()) return;
    mob.CoverCooldownTimer = mob.Stats.CoverCooldown();
    SetIsInCover(state);
}

MobData::MobData(MobId id, Entity ownerPlayer, EntityType mobType, const StatsAccum::Base& stats, WeaponItem weapon,
                 bool isBot, bool isStand)
    : HitRecords(id.SessionId()), Player(ownerPlayer), States(!isStand), Zoom(1), _id(id) {
    const auto& creature = mobType.RequiredInfo<CreatureInfo>();
    _headOffset = creature.HeadPosition;
    _fireOffset = creature.ShootOriginOffset;
    SetIsBot(isBot);
    Stats = MobStats(creature, weapon, stats);
    weapon.SetMagazine(Stats.MagazineCap());
    GetItemInHand = weapon.AsItem();
}

void MobData::SetHitPoints(uint16_t value) {
    SetHealth(value);
    SetArmor(value - _health);
}

void MobData::DecreaseHitPoints(uint16_t damage) {
    const int left = std::max(0, HitPoints() - damage);
    SetArmor(std::max(0, left - _health));
    SetHealth(left - _armor);
}

void MobData::IncreaseHitPoints(uint16_t value) {
    const int total = HitPoints() + value;
    RestoreHealth(value);
    SetArmor(MathUtils::ClampUInt16(total - _health));
}

void MobData::RestoreHealth(uint16_t health) {
    // Added in 16 bits, a large heal would wrap round and leave the mob with less health than before.
    SetHealth(MathUtils::ClampUInt16(_health + health));
}

Quat MobData::Rotation() const {
    return Euler(0, BodyAngle, 0);
}

Quat MobData::HeadRotation() const {
    return Euler(HeadAngle, 0, 0);
}

Vec3 MobData::Up() const {
    return Rotation() * kUp;
}

Vec3 MobData::Forward() const {
    return Rotation() * kForward;
}

Vec3 MobData::HeadForward() const {
    return Rotation() * HeadRotation() * kForward;
}

Vec3 MobData::GetHeadPosition() const {
    return Position + Rotation() * _headOffset;
}

Vec3 MobData::GetFireOrigin() const {
    return GetHeadPosition() + HeadRotation() * _fireOffset;  // by the pitch alone, on client and server alike
}

float MobData::ZoomNormalized() const {
    const float range = Stats.ZoomMax() - Stats.ZoomMin;
    // A scope that does not zoom would divide by zero and hand the camera and the HUD a NaN.
    return range == 0 ? 0 : (Zoom - Stats.ZoomMin) / range;
}

void MobData::MakeKill(Entity playerEntityVictim) {
    SetIsMakeKill(true);
    const auto manager = EntitiesWorld::GetEntityManager(_id.SessionId());
    const PlayerId victim = EntitiesWorld::GetIdFromPlayer(playerEntityVictim, manager);
    if (!victim.IsNull()) KillPlayerRecords[victim.Player()] = playerEntityVictim;
}

uint8_t MobData::IncrementTick() {
    if (_id.IsClientId()) ++_tick;
    return _tick;
}

bool MobData::IsActual(uint8_t tick) const {
    return tick >= _tick || _tick - tick > INT8_MAX;  // so far behind that the counter has wrapped
}

}  // namespace battle
