#include "pve/mission/zones.h"

#include "pve/npc/mission_server.h"

namespace pve {

void TriggerZone::OnTriggerEnter(Collider& other) {
    auto* view = other.Owner().GetInParent<NpcView>();
    if (!view) return;
    if (ServerNpc(*view)) {
        MarkNpc(*view);
    } else {
        _prepareNpcList.emplace_back(view);
    }
}

void TriggerZone::OnTriggerExit(Collider& other) {
    auto* view = other.Owner().GetInParent<NpcView>();
    if (!view) return;
    if (ServerNpc(*view)) return UnmarkNpc(*view);
    const auto pending = std::ranges::find(_prepareNpcList, view, &Handle<NpcView>::Get);
    if (pending != _prepareNpcList.end()) _prepareNpcList.erase(pending);
}

// The server's world comes before its NPCs: each one waits for its own record, not for the world alone, and is marked
// once it has one.
void TriggerZone::Update() {
    std::erase_if(_prepareNpcList, [this](const Handle<NpcView>& view) {
        if (!view) return true;
        if (!ServerNpc(*view)) return false;
        MarkNpc(*view);
        return true;
    });
}

NpcData* TriggerZone::ServerNpc(NpcView& view) {
    if (!_serverManager.IsValid()) _serverManager = MissionServer::Manager();
    return _serverManager.TryGetComponent<NpcData>(MissionServer::TwinOf(view.Data().Id));
}

}  // namespace pve
