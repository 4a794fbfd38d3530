#include "pve/mission/zones.h"

#include "pve/npc/mission_server.h"

namespace pve {

void TriggerZone::OnTriggerEnter(Collider& other) {
    auto* view = other.Owner().GetInParent<NpcView>();
    if (view && !TryMark(*view, true)) _prepareNpcList.emplace_back(view);
}

void TriggerZone::OnTriggerExit(Collider& other) {
    auto* view = other.Owner().GetInParent<NpcView>();
    if (!view || TryMark(*view, false)) return;
    const auto pending = std::ranges::find(_prepareNpcList, view, &Handle<NpcView>::Get);
    if (pending != _prepareNpcList.end()) _prepareNpcList.erase(pending);
}

void TriggerZone::Update() {
    std::erase_if(_prepareNpcList, [this](const Handle<NpcView>& view) { return !view || TryMark(*view, true); });
}

bool TriggerZone::TryMark(NpcView& view, bool isInside) const {
    auto* npc = MissionServer::Manager().TryGetComponent<NpcData>(MissionServer::TwinOf(view.Data().Id));
    if (npc) Mark(*npc, isInside);
    return npc != nullptr;
}

}  // namespace pve
