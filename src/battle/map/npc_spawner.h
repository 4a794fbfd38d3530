#pragma once

#include "battle/mobs/npc_data.h"
#include "engine/scene/component.h"

namespace battle {

/// Marks where a mission spawns an NPC.
class NpcSpawner : public Component {
public:
    static void Describe(TypeBuilder<NpcSpawner>& type);

    /// Becomes the mob index of the NPC's id.
    uint8_t SceneId() const { return _sceneId; }
    /// 0 for the health of the NPC's design record.
    int OverrideHealth() const { return _overrideHealth; }
    NpcData::EMissionStatus MissionStatus() const { return _missionStatus; }

private:
    uint8_t _sceneId = PlayerId::PlayersCapacity;
    int _overrideHealth = 0;
    NpcData::EMissionStatus _missionStatus = NpcData::EMissionStatus::Neutral;
};

}  // namespace battle
