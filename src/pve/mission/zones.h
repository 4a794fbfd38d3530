#pragma once

#include "engine/physics/collider.h"
#include "pve/npc/npc_view.h"

namespace pve {

/// A trigger volume that marks the server's NPCs inside it. The mark follows an NPC's last collider to enter or leave.
class TriggerZone : public Component, public ITriggerListener {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Update() override;

    virtual void MarkNpc(NpcView& view) = 0;
    virtual void UnmarkNpc(NpcView& view) = 0;

protected:
    /// The server's record of the NPC; null while the view is not bound, or the server does not have the NPC yet.
    NpcData* ServerNpc(NpcView& view);

private:
    std::vector<Handle<NpcView>> _prepareNpcList;  // inside, and yet to be marked
    SafeEntityManager _serverManager;              // of the mission's server world
};

/// Where the main targets have to die.
class KillZone final : public TriggerZone {
public:
    void MarkNpc(NpcView& view) override { ServerNpc(view)->SetIsInKillZone(true); }
    void UnmarkNpc(NpcView& view) override { ServerNpc(view)->SetIsInKillZone(false); }
};

/// Where no main target may get to.
class FleeZone final : public TriggerZone {
public:
    void MarkNpc(NpcView& view) override { ServerNpc(view)->SetIsInFleeZone(true); }
    void UnmarkNpc(NpcView& view) override { ServerNpc(view)->SetIsInFleeZone(false); }
};

}  // namespace pve
