#pragma once

#include <bit>

#include "battle/ids/mob_id.h"
#include "engine/entities/entity.h"

namespace battle {

/// How much damage each attacker has done to a character, and how long ago. Times are unscaled seconds.
class HitRecords {
public:
    struct Entry {
        Entity HitterMob;
        uint16_t Damage = 0;
    };

    HitRecords() = default;
    explicit HitRecords(uint16_t sessionId) : _sessionId(sessionId) {}

    static constexpr int Length() { return MobId::MobsCapacity; }
    /// By the attacker's mob index.
    Entry operator[](int index) const;
    uint16_t GetDamageForMobEntity(MobId id) const { return id.IsNull() ? 0 : _storage[id.Mob()].Damage; }
    /// The attacker's part, 0 to 1, of the damage done by all attackers who still have a mob.
    float ShareOf(MobId id) const;

    /// Calls `visit(index)` for every slot that holds damage, in index order; the others read as no mob.
    template <class Visit>
    void ForEachSlotWithDamage(Visit&& visit) const {
        for (size_t word = 0; word < _withDamage.size(); ++word) {
            for (uint64_t bits = _withDamage[word]; bits != 0; bits &= bits - 1) {
                visit(static_cast<int>(word * 64 + std::countr_zero(bits)));
            }
        }
    }

    void Add(uint16_t damage, MobId hitter);
    /// Takes `hp` off each record that has not grown for `timeToStartForget` seconds.
    void Forget(uint16_t hp, float timeToStartForget);

private:
    struct Record {
        float LastTime = 0;
        uint16_t Damage = 0;
    };

    /// Brings the slot's bit in line with its damage.
    void MarkDamage(int index);

    std::array<Record, MobId::MobsCapacity> _storage{};
    uint16_t _sessionId = 0;

public:
    bool HasHits = false;
    float LastHitTime = 0;
    float LastForgetHpTime = 0;

private:
    std::array<uint64_t, MobId::MobsCapacity / 64> _withDamage{};  // a bit for each record whose damage is not 0
};

}  // namespace battle
