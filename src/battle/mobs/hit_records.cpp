#include "battle/mobs/hit_records.h"

#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "framework/util/math_utils.h"

namespace battle {

HitRecords::Entry HitRecords::operator[](int index) const {
    const uint16_t damage = _storage.at(index).Damage;
    return damage == 0 ? Entry{} : Entry{EntitiesWorld::GetMobFromId(MobId(_sessionId, index)), damage};
}

float HitRecords::ShareOf(MobId id) const {
    const uint16_t own = GetDamageForMobEntity(id);
    if (own == 0) return 0;
    int total = own;  // also when the attacker has died with the bullet in flight
    for (int index = 0; index < PlayerId::PlayersCapacity; ++index) {
        const Entry entry = (*this)[index];
        if (index != id.Mob() && !entry.HitterMob.IsNull()) total += entry.Damage;
    }
    return static_cast<float>(own) / static_cast<float>(total);
}

void HitRecords::Add(uint16_t damage, MobId hitter) {
    Record& record = _storage[hitter.Mob()];
    record.Damage += damage;
    record.LastTime = LastHitTime = Time::UnscaledNow();
    HasHits = true;
}

void HitRecords::Forget(uint16_t hp, float timeToStartForget) {
    if (hp == 0) return;
    const float now = Time::UnscaledNow();
    HasHits = false;
    for (Record& record : _storage) {
        if (record.Damage == 0) continue;
        HasHits = true;
        if (now - record.LastTime >= timeToStartForget) UInt16Extensions::SafeDecrease(record.Damage, hp);
    }
    LastForgetHpTime = now;
}

}  // namespace battle
