#pragma once

#include "battle/ids/mob_id.h"
#include "engine/scene/instantiate.h"
#include "hud/widgets/hud_widget.h"

namespace hud {

/// Where a mark of this rectangle, about its pivot, stands for a point of the screen: 10 units inside the left or right
/// edge at most, and wholly within the top and bottom edges, so that a mark pinned there is still seen.
Vec2 PinnedMarkPlace(Vec2 point, const Rect& screen, const Rect& mark);

/// Marks every enemy while the player's drone flies, and otherwise warns when an enemy's has found the player.
class DroneMarksManager final : public HudWidget {
public:
    static void Describe(TypeBuilder<DroneMarksManager>& type);

    /// For the rest of the match.
    void MarkAllEnemies() { _markAllEnemies = true; }

    void Awake() override;
    void LateUpdate() override;

    ObjectTemplate DroneMarkPrefab;
    Handle<Object> DroneWarning;
    float DroneWarningDelay = 3;          // seconds of being marked
    float MarkAboveHeadDistance = 0.25f;  // metres
    /// Where the mark of a point of the screen stands: the point itself, or the nearest place at the screen's edge.
    Vec2 MarkPlace(Vec2 point, const Rect& mark) const;

private:
    void OnMyMobSpawned() override;
    void WatchOwnMark(const MobData& mob);
    void PlaceMarks();
    static void ShowMark(Object& mark, bool shown);

    std::vector<std::pair<MobId, Handle<Object>>> _marksPool;  // one for each enemy ever marked
    std::vector<std::pair<MobId, Vec2>> _currentMarks;         // this frame's
    float _markStartTime = 0;
    bool _markAllEnemies = false;
    MobId _myId;
};

}  // namespace hud
