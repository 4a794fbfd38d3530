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

protected:
    virtual void Mark(NpcData& npc, bool isInside) const = 0;

private:
    /// False while the view is not bound, or the server does not have the NPC.
    bool TryMark(NpcView& view, bool isInside) const;

    std::vector<Handle<NpcView>> _prepareNpcList;  // inside, and yet to be marked
};

/// Where the main targets have to die.
class KillZone final : public TriggerZone {
    void Mark(NpcData& npc, bool isInside) const override { npc.SetIsInKillZone(isInside); }
};

/// Where no main target may get to.
class FleeZone final : public TriggerZone {
    void Mark(NpcData& npc, bool isInside) const override { npc.SetIsInFleeZone(isInside); }
};

}  // namespace pve
