/*
 * Keeps a damage tally per attacker, which fades once that attacker stops hitting. Adding and
 * forgetting both update a bit mask of non-empty slots, so forgetting visits only those.
 */
#include "battle/mobs/hit_records.h"

#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "framework/util/math_utils.h"

namespace battle {

HitRecords::Entry HitRecords::operator[](int index) const {
    const uint16_t damage = _storage[index].Damage;
    return damage == 0 ? Entry{} : Entry{EntitiesWorld::GetMobFromId(MobId(_sessionId, index)), damage};
}

// Own damage 30, a present player's 50 and an absent one's 20 give 30 / 80 = 0.375.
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
    MarkDamage(hitter.Mob());
}

// HasHits is rebuilt from the slots holding damage when visited, so it turns false one call after
// the last record empties. The visitor may clear bits, since the walk uses a copy of each word.
void HitRecords::Forget(uint16_t hp, float timeToStartForget) {
    if (hp == 0) return;
    const float now = Time::UnscaledNow();
    HasHits = false;
    ForEachSlotWithDamage([&](int index) {
        Record& record = _storage[index];
        HasHits = true;
        if (now - record.LastTime >= timeToStartForget) UInt16Extensions::SafeDecrease(record.Damage, hp);
        MarkDamage(index);
    });
    LastForgetHpTime = now;
}

// Call after each damage change. Index 70 is bit 6 of word 1.
void HitRecords::MarkDamage(int index) {
    const uint64_t bit = uint64_t{1} << (index % 64);
    uint64_t& word = _withDamage[index / 64];
    word = _storage[index].Damage == 0 ? word & ~bit : word | bit;
}

}  // namespace battle
