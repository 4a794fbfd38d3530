#include "hud/widgets/drone_marks.h"

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "scene/mobs/mob_view.h"

namespace hud {

void DroneMarksManager::Describe(TypeBuilder<DroneMarksManager>& type) {
    type.Base<HudWidget>()
        .Field("DroneMarkPrefab", &DroneMarksManager::DroneMarkPrefab)
        .Field("DroneWarning", &DroneMarksManager::DroneWarning)
        .Field("DroneWarningDelay", &DroneMarksManager::DroneWarningDelay)
        .With(UnitsAttribute(UnitKind::sec), MinAttribute(0))
        .Field("MarkAboveHeadDistance", &DroneMarksManager::MarkAboveHeadDistance)
        .With(UnitsAttribute(UnitKind::m));
}

void DroneMarksManager::Awake() {
    HudWidget::Awake();
    DroneWarning->SetActive(false);
}

void DroneMarksManager::OnMyMobSpawned() {
    if (const auto* mob = TryGetComponent<MobData>(_myMob)) _myId = mob->Id();
}

// A mark of ours is its picture, so the whole mark is shown or hidden.
void DroneMarksManager::ShowMark(Object& mark, bool shown) {
    mark.SetActive(shown);
}

void DroneMarksManager::LateUpdate() {
    for (auto& [id, mark] : _marksPool) ShowMark(*mark, false);
    _currentMarks.clear();
    // The marks go by the local mob's team: without the mob there is none to mark against.
    const auto* mob = TryGetComponent<MobData>(_myMob);
    if (!mob) return;
    const auto* supplies = TryGetComponent<ConsumablesData>(_myPlayer);
    if (_markAllEnemies || (supplies && supplies->DroneState == BuffState::Active)) return PlaceMarks();
    WatchOwnMark(*mob);
}

void DroneMarksManager::WatchOwnMark(const MobData& mob) {
    if (!mob.IsMarkedByDrone()) _markStartTime = Time::Now();
    DroneWarning->SetActive(Time::Now() - _markStartTime > DroneWarningDelay);
}

Vec2 PinnedMarkPlace(Vec2 point, const Rect& screen, const Rect& mark) {
    constexpr float kSideInset = 10;
    // The mark stands above its pivot, so a mark pinned at the top edge by its pivot would lie wholly outside.
    const float lowest = screen.Min().y - std::min(mark.Min().y, 0.0f);
    const float highest = screen.Max().y - std::max(mark.Max().y, 0.0f);
    // At the sides it keeps its inset, or as much more as a wider mark needs to stay whole.
    const float leftmost = screen.Min().x + std::max(kSideInset, -mark.Min().x);
    const float rightmost = screen.Max().x - std::max(kSideInset, mark.Max().x);
    return {Clamp(point.x, leftmost, std::max(leftmost, rightmost)), Clamp(point.y, lowest, std::max(lowest, highest))};
}

Vec2 DroneMarksManager::MarkPlace(Vec2 point, const Rect& mark) const {
    return PinnedMarkPlace(point, RectTransform::Of(Owner()).GetRect(), mark);
}

// An enemy outside the picture is marked at its edge.
void DroneMarksManager::PlaceMarks() {
    if (_hud->Controller() == nullptr) return;
    for (const SeenMob& other : OtherMobs()) {
        if (other.Mob.TeamId == _myTeam || other.Mob.Id() == _myId) continue;
        if (const auto point = Project(other.View.GetHeadPosition(MarkAboveHeadDistance)))
            _currentMarks.emplace_back(other.Mob.Id(), *point);
    }
    for (auto& [id, mark] : _marksPool) ShowMark(*mark, false);
    for (const auto& [id, point] : _currentMarks) {
        auto pooled = std::ranges::find(_marksPool, id, &std::pair<MobId, Handle<Object>>::first);
        if (pooled == _marksPool.end()) pooled = _marksPool.emplace(pooled, id, DroneMarkPrefab.Instantiate(&Owner()));
        Object& mark = *pooled->second;
        ShowMark(mark, true);
        mark.SetLocalPosition({MarkPlace(point, RectTransform::Of(mark).GetRect()), 0});
    }
}

}  // namespace hud
