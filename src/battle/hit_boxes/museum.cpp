/*
 * Records each mob's placement in a ring of its own and looks up the entry that fits a past time.
 * StoreMob must run in time order, as the lookup walks back from the newest entry.
 */
#include "battle/hit_boxes/museum.h"

#include "battle/hit_boxes/mob_actor.h"
#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "engine/text/format.h"

namespace battle {

void Museum::Ring::Push(const ActorHistory& entry) {
    if (Entries.size() < kCapacity) {
        Entries.reserve(kCapacity);
        Entries.push_back(entry);
    } else {
        // Push number 301 finds Pushed at 300 and overwrites slot 0, the oldest; Back(0) then
        // reads (301 - 1) % 300, slot 0 again.
        Entries[Pushed % kCapacity] = entry;
    }
    ++Pushed;
}

void Museum::StoreMob(const MobData& mob, const MoveData& move, float playTime) {
    auto* actor = dynamic_cast<MobActor*>(Map::Current().Physics().Find(mob.Id()));
    if (!actor) throw std::invalid_argument(Format("There is no actor for mob {0}", mob.Id()));
    // Refreshes the box and the pose, which the entry copies next.
    actor->Update();

    ActorHistory entry{playTime, mob.Position, mob.BodyAngle, actor->Bounds(), actor->Pose, mob.Armor(), mob.Health()};
    if (mob.States.IsInCover()) {
        const auto point = MobActor::GetCurrentShootPoint(move);
        entry.Position = point->Position();
        entry.Rotation = point->YRotation();
    }
    _history[mob.Id()].Push(entry);
}

const ActorHistory* Museum::TryGetHistory(MobId id, float time) const {
    const Ring* ring = _history.Find(id);
    // A ring can be empty, since storing mob 5 also makes slots for lower indexes.
    if (!ring || ring->Entries.empty()) return nullptr;
    size_t age = 0;
    while (age + 1 < ring->Entries.size() && ring->Back(age).Time > time) ++age;
    return &ring->Back(age);
}

const ActorHistory& Museum::GetHistory(MobId id, float time) const {
    const ActorHistory* entry = TryGetHistory(id, time);
    if (!entry) throw std::invalid_argument(Format("There is no records for mob {0}", id));
    return *entry;
}

}  // namespace battle
