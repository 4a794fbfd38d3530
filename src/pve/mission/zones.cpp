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

void TriggerZone::Update() {
    std::erase_if(_prepareNpcList, [this](const Handle<NpcView>& view) {
        if (!view) return true;
        if (!ServerNpc(*view)) return false;
        MarkNpc(*view);
        return true;
    });
}

NpcData* TriggerZone::ServerNpc(NpcView& view) {
    return MissionServer::Manager().TryGetComponent<NpcData>(MissionServer::TwinOf(view.Data().Id));
}

}  // namespace pve
