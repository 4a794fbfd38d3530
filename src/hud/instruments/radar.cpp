/*
 * Drives a gauge by how directly the local player's character faces its nearest enemy in angle.
 * Awake takes the settings for the match, and the sweep started on enabling then wakes at the set
 * interval, measures, and rebinds the fill and its colour.
 */
#include "hud/instruments/radar.h"

#include "battle/mobs/mob_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "core/game/game.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_info.h"
#include "hud/instruments/displays.h"
#include "hud/screen/local_battle.h"

namespace hud {

void Radar::Describe(TypeBuilder<Radar>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("GradientColor", &Radar::GradientColor)
        .Bindable("RadarFillAmount", &Radar::RadarFillAmount)
        .Bindable("RadarFillColor", &Radar::RadarFillColor);
}

void Radar::Awake() {
    // A match without an id skips the question of whether its radar is enabled and keeps the
    // gauge.
    if (!LocalGame().MatchId().IsNone() && !LocalMatch().IsRadarEnabled()) return Owner().SetActive(false);
    _settings = core::Game::Info().BattleInfo().GetRadarSettings(static_cast<int>(LocalGame().Settings().Intencity()));
}

Task<> Radar::Sweep() {
    while (true) {
        co_await Delay(_settings.RadarRefreshTime);
        // Before the start time the loop goes back to its delay, so the gauge keeps its last fill.
        if (LocalGame().PlayTimeSynced() < _settings.StartMatchTime) continue;
        RadarFillAmount = NearestEnemyValue();
        RadarFillColor = ColorAlong(GradientColor, RadarFillAmount);
        RebindAll();
    }
}

float Radar::NearestEnemyValue() const {
    const auto* own = TryGetComponent<MobData>(EntitiesWorld::GetMobFromPlayer(LocalWorld().LocalPlayer()));
    if (!own) return 0;
    float value = 0;
    for (const Entity entity : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        const auto& mob = GetComponent<MobData>(entity);
        if (mob.TeamId == own->TeamId) continue;
        const float angle = Angle(own->Forward(), Flat(mob.Position - own->Position));
        // The wide angle comes first, so a smaller angle gives a larger value: with limits of 90
        // and 10 degrees, 50 gives 0.5. The maximum keeps the enemy closest to the line of view.
        value = std::max(value, InverseLerp(_settings.MaxAngle, _settings.MinAngle, angle));
    }
    return value;
}

}  // namespace hud
