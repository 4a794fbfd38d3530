#include "battle/map/map.h"

#include "battle/movement/path_cache.h"
#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "battle/world/game_world.h"
#include "core/settings/game_settings.h"
#include "engine/platform/device.h"
#include "engine/random.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "modes/session/game_mode_data.h"

namespace battle {

void Map::Describe(TypeBuilder<Map>& type) {
    type.Field("_hasWater", &Map::_hasWater)
        .Field("_linesRoot", &Map::_linesRoot)
        .Field("_windDirection1", &Map::_windDirection1)
        .Field("_windDirection2", &Map::_windDirection2)
        .Field("_windDirection3", &Map::_windDirection3)
        .Field("_windDirection4", &Map::_windDirection4)
        .Field("_spectatorPosition", &Map::_spectatorPosition)
        .Field("_planarReflections", &Map::_planarReflections)
        .Field("_ambientAudio", &Map::_ambientAudio)
        .Field("_battleVariant", &Map::_battleVariant);
}

Map& Map::Current() {
    return *Game::World()->Map();
}

void Map::Awake() {
    if (!Game::IsAlive()) {
        // A map scene opened before the game: the boot holds it until the battle wants it, and it starts then.
        Debug::LogWarning("[Map] - Awake Game is not started yet");
        return;
    }
    Prepare();
}

void Map::Prepare() {
    _isPrepared = true;
    const auto [reserved, allocated, unused] = MemoryUse::Measure().Megabytes();
    Debug::LogBattle("[Map] - Awake: Total reserved memory {0:F2} MB", reserved);
    Debug::LogBattle("[Map] - Awake: Allocated memory {0:F2} MB", allocated);
    Debug::LogBattle("[Map] - Awake: Reserved but not allocated memory {0:F2} MB", unused);
    Graphics::Current().RenderPipeline = Game::Settings()->SerializedData.CoreGame;
    const auto lines = _linesRoot->GetAllInChildren<ShootingLine>();
    _allLines.assign(lines.begin(), lines.end());
    ReportDuplicateGroups();
}

void Map::ReportDuplicateGroups() const {
    const auto groups = Scenes::FindAll<ShootPointGroup>();
    for (size_t i = 0; i < groups.size(); ++i) {
        for (size_t j = i + 1; j < groups.size(); ++j) {
            if (groups[i]->Number != groups[j]->Number) continue;
            Debug::LogError("There is duplicate shoot group id {0} at game objects {1} and {2}", groups[i]->Number,
                            *groups[i], *groups[j]);
        }
    }
}

void Map::Start() {
    // A map opened before the game would start with no lines, and a battle on it could seat nobody on a point.
    if (!_isPrepared) Prepare();
    StartRoutine(Register());
}

Task<> Map::Register() {
    Handle<GameWorld> world;
    while (!world) {
        world = Game::World();
        co_await NextFrame();  // the way segments join the graph in their first frame
    }
    for (ShootPointGroup* group : _linesRoot->GetAllInChildren<ShootPointGroup>()) {
        if (!_shootingGroupsCache.emplace(group->Id(), group).second) {
            throw std::invalid_argument(Format("The map has two shoot groups {0}", group->Id()));
        }
    }
    GameWorld::Internal::SetMap(*world, *this);
}

void Map::OnDestroy() {
    SetMapAmbientAudio(false);
    // The cached paths run through this map's points: kept, the next map's moves would follow points that are gone.
    PathCache::ClearPathCache();
}

Handle<ShootPointGroup> Map::GetShootGroup(ShootGroupId id) const {
    if (id.IsUndefined()) return nullptr;
    const auto found = _shootingGroupsCache.find(id);
    if (found == _shootingGroupsCache.end()) throw std::out_of_range(Format("The map has no shoot group {0}", id));
    return found->second;
}

Handle<ShootPoint> Map::GetShootPoint(ShootPointId id) const {
    if (id.IsUndefined()) return nullptr;
    return (*GetShootGroup(id.Group()))[id.Index()];
}

const Map::Groups& Map::GetTeamPoints(uint8_t team, uint16_t sessionId) {
    const BattleMatchSetting& setting = EntitiesWorld::GetGameSession(sessionId).Settings();
    return GetTeamPoints(team, IsTeamLess(setting.Mode()), setting.LinesTeamR(), setting.LinesTeamB());
}

const Map::Groups& Map::GetTeamPoints(uint8_t team, bool isTeamLess, EShootingLine linesR, EShootingLine linesB) {
    if (isTeamLess) return GetTeamPoints(linesR | linesB, true);
    return GetTeamPoints(team == 0 ? linesR : linesB, false);
}

const Map::Groups& Map::GetTeamPoints(EShootingLine lines, bool isTeamless) {
    // Kept by mask and filter: by the mask alone, whichever kind of session asked first would give the other kind its
    // groups, team matches the points held back from team-less ones or the other way round.
    const auto [entry, isNew] = _shootingLinesCache.try_emplace({lines, isTeamless});
    if (!isNew) return entry->second;

    const auto isHeldBack = [](const ShootPoint* point) { return point->ExcludeFromTeamlessMode(); };
    for (const auto& line : _allLines) {
        if (!line->IsAmong(lines)) continue;
        for (const auto& group : line->ShootPointGroups) {
            if (!isTeamless || !std::all_of(group->begin(), group->end(), isHeldBack)) entry->second.push_back(group);
        }
    }
    return entry->second;
}

Vec3 Map::GetRandomWindDir() const {
    const std::array markers{_windDirection1, _windDirection2, _windDirection3, _windDirection4};
    return markers[Random::Range(0, static_cast<int>(markers.size()))]->Forward();
}

void Map::SetMapAmbientAudio(bool state) {
    if (!_ambientAudio.HasValue()) return;
    if (!state) {
        if (_ambientAudio.IsPlaying()) _ambientAudio.Stop(this);
    } else if (!_ambientAudio.IsPlaying()) {
        _ambientAudio.PlayLooped(this);
    }
}

void Map::DisableMapCamera() {
    SetMapAmbientAudio(true);
    _spectatorPosition->SetActive(false);
}

}  // namespace battle
