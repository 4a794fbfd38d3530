#pragma once

#include "battle/hit_boxes/actor.h"
#include "battle/hit_boxes/mob_table.h"

namespace battle {

class MobData;
class MoveData;

/// The last placements of every character, so that a bullet meets its targets as the shooter saw them.
class Museum {
public:
    static constexpr size_t kCapacity = 300;  // ticks: 20 seconds on the battle server

    /// Once a tick, for a mob that has an actor. A respawn continues the seat's history.
    void StoreMob(const MobData& mob, const MoveData& move, float playTime);
    /// The newest entry not later than `time`, else the oldest. Null for a mob that was never stored.
    const ActorHistory* TryGetHistory(MobId id, float time) const;
    /// The same, but it throws instead of giving null.
    const ActorHistory& GetHistory(MobId id, float time) const;
    void ClearSession(uint16_t sessionId) { _history.ClearSession(sessionId); }

private:
    struct Ring {
        void Push(const ActorHistory& entry);
        const ActorHistory& Back(size_t age) const { return Entries[(Pushed - 1 - age) % kCapacity]; }

        std::vector<ActorHistory> Entries;
        size_t Pushed = 0;
    };

    MobTable<Ring> _history;
};

}  // namespace battle
