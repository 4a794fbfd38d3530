/*
 * Keeps a name and health plate over the other mobs, with separate pools for enemies and
 * teammates. Each LateUpdate drops the plates of mobs that are gone, makes missing ones, and calls
 * Rebind on those to be shown; UpdateIsEnabled then hides those that were not rebound. A teammate
 * needs only to be in front of the camera, while an enemy must also be near the aim, large enough
 * and in sight.
 */
#include "hud/widgets/mob_indicators.h"

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "scene/mobs/mob_view.h"

namespace hud {

void MobIndicatorViewModel::Describe(TypeBuilder<MobIndicatorViewModel>& type) {
    using Self = MobIndicatorViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_scaleCurve", &Self::_scaleCurve)
        .Bindable("IsEnabled", &Self::_isEnabled)
        .Bindable("IsTeamMate", &Self::_isTeamMate)
        .Bindable("Name", [](const Self& self) { return self._playerData.Nickname(); })
        .Bindable("HealthSingleValue", &Self::HealthSingleValue)
        .Bindable("SmoothSingleValue", &Self::_smoothHealthValue)
        .Bindable("IsUseConsumable", [](const Self& self) { return self.MedkitLeft().has_value(); })
        .Bindable("UsingConsumableType",
                  [](const Self& self) { return self.MedkitLeft() ? UsingConsumable::Medkit : UsingConsumable::None; })
        .Bindable("UsingConsumableProgress", [](const Self& self) { return self.MedkitLeft().value_or(0); })
        .Bindable("ScaleView", [](const Self& self) { return Vec3(self._scaleCurve.Evaluate(self._screenSize)); });
}

// Being called is what keeps a plate up for the frame. If the player or supplies component is
// missing, the plate goes on with what it held before.
void MobIndicatorViewModel::Rebind(bool isTeamMate, const MobData& mob, float screenSize) {
    _newEnabledState = true;
    _isTeamMate = isTeamMate;
    _screenSize = screenSize;
    _mobData = mob;
    if (const auto* player = TryGetComponent<PlayerData>(mob.Player)) _playerData = *player;
    if (const auto* supplies = TryGetComponent<ConsumablesData>(mob.Player)) _consumablesData = *supplies;
    // A plate about to appear starts its trailing bar at the true health, so that damage taken
    // while it was hidden is not played out. It must come after _mobData is set.
    if (!_isEnabled) _smoothHealthValue = HealthSingleValue();
    RebindAll();
}

float MobIndicatorViewModel::HealthSingleValue() const {
    return InverseLerp(0, _mobData.Stats.MaxHitPoints(), _mobData.HitPoints());
}

// Progress counts up and the plate shows what remains: 0.3 gives 0.7. None means no medkit is in
// use, and the three consumable bindings all derive from this.
std::optional<float> MobIndicatorViewModel::MedkitLeft() const {
    const auto& medkit = _consumablesData.MedikitState;
    return medkit.IsActive() ? std::optional(1 - medkit.Progress) : std::nullopt;
}

// Consumes the flag that Rebind set, so a plate has to be rebound every frame to stay up. The
// binding is told only of a change.
void MobIndicatorViewModel::UpdateIsEnabled() {
    const bool isShown = std::exchange(_newEnabledState, false);
    if (std::exchange(_isEnabled, isShown) != isShown) RebindProperty("IsEnabled");
}

void MobIndicatorViewModel::Update() {
    constexpr float kCatchUpRate = 3;  // of the gap, in a second
    const float health = HealthSingleValue();
    // After a fall from 1 to 0.5, a frame of 0.02 seconds closes 6% of the gap, to 0.97. Taking
    // the maximum makes healing show at once and keeps a long frame from carrying the bar below
    // the real health.
    _smoothHealthValue = std::max(health, Lerp(_smoothHealthValue, health, Time::Delta() * kCatchUpRate));
}

void MobsIndicatorManager::Describe(TypeBuilder<MobsIndicatorManager>& type) {
    using Self = MobsIndicatorManager;
    type.Base<HudWidget>()
        .Field("_indicatorEnemyViewModelPrefab", &Self::_indicatorEnemyViewModelPrefab)
        .Field("_indicatorTeammateViewModelPrefab", &Self::_indicatorTeammateViewModelPrefab)
        .Field("_minMobInScopeDistance", &Self::_minMobInScopeDistance)
        .Field("_mobInScopeSize", &Self::_mobInScopeSize)
        .Field("_indicatorWorldPosOffset", &Self::_indicatorWorldPosOffset)
        .Field("_indicatorScreenOffset", &Self::_indicatorScreenOffset);
}

// An enemy with this perk active gets no plate; teammates are not put to this test.
bool MobsIndicatorManager::CheckEnemyState(const MobData& mob) {
    return mob.Stats.ActivePerk() != BuffKind::Active_Chameleon;
}

void MobsIndicatorManager::LateUpdate() {
    if (_myMob.IsNull()) return;
    // Runs first, so that the loops below do not work with plates of mobs that no longer exist.
    RemovePlates(_enemyIndicators);
    RemovePlates(_teamMateIndicators);

    // Every other mob has its plate from the frame it is first met; one without a view keeps it hidden.
    for (const Entity mob : EntitiesWorld::EnumerateMobs(PlayerId::ClientSessionId)) {
        const auto* data = TryGetComponent<MobData>(mob);
        if (data && mob != _myMob) PlateOf(mob, data->TeamId == _myTeam);
    }
    for (const SeenMob& other : OtherMobs()) {
        const bool isTeamMate = other.Mob.TeamId == _myTeam;
        MobIndicatorViewModel& plate = PlateOf(other.Id, isTeamMate);
        const auto anchor = Project(other.View.GetHeadPosition(_indicatorWorldPosOffset));
        // Skipping a mob here or below leaves its plate without a Rebind, which is how it comes to
        // be hidden.
        if (!anchor) continue;
        const auto screenSize = isTeamMate ? ScreenSizeOf(other.Id) : LookedAtSize(other, plate.EnabledState());
        if (!screenSize) continue;
        plate.Owner().SetLocalPosition({anchor->x, anchor->y + _indicatorScreenOffset, 0});
        plate.Rebind(isTeamMate, other.Mob, *screenSize);
    }
    // Has to follow all the Rebind calls. It goes over the whole pools, so plates of mobs without
    // a view are switched off too.
    for (const auto& [mob, plate] : _enemyIndicators) plate->UpdateIsEnabled();
    for (const auto& [mob, plate] : _teamMateIndicators) plate->UpdateIsEnabled();
}

void MobsIndicatorManager::RemovePlates(std::map<Entity, Handle<MobIndicatorViewModel>>& plates) {
    // Walks a copy because erasing from the map would invalidate the iterator of the loop. The
    // copy is a member so that its storage is reused, and is cleared afterwards so as not to hold
    // on to handles.
    _indicatorsCopy.assign(plates.begin(), plates.end());
    for (const auto& [mob, plate] : _indicatorsCopy) {
        if (Exists(mob)) continue;
        if (plate) plate->Owner().Destroy();
        plates.erase(mob);
    }
    _indicatorsCopy.clear();
}

MobIndicatorViewModel& MobsIndicatorManager::PlateOf(Entity mob, bool isTeamMate) {
    // Indexing inserts an empty handle for a new mob, which is then filled. The team picks the
    // map, so a mob that changes sides gets a second plate, and the first stays hidden until the
    // mob is gone.
    Handle<MobIndicatorViewModel>& plate = (isTeamMate ? _teamMateIndicators : _enemyIndicators)[mob];
    const ObjectTemplate& look = isTeamMate ? _indicatorTeammateViewModelPrefab : _indicatorEnemyViewModelPrefab;
    if (!plate) plate = look.Instantiate(&Owner()).Require<MobIndicatorViewModel>();
    return *plate;
}

// The screen size of an enemy in the player's sight, or none. A plate that is up is spared the ray cast.
std::optional<float> MobsIndicatorManager::LookedAtSize(const SeenMob& enemy, bool hasPlate) const {
    const Vec3 head = enemy.View.GetHeadPosition(0);
    const auto place = Project(head);
    // The distance is taken from the widget's origin to the head's place raised by the screen
    // offset. Written as a negated less-than, the test also rejects a distance that is not a
    // number.
    if (!CheckEnemyState(enemy.Mob) || !place ||
        !(Length(*place + Vec2(0, _indicatorScreenOffset)) < _minMobInScopeDistance)) {
        return std::nullopt;
    }
    const float size = ScreenSizeOf(enemy.Id);
    // The ray cast comes last, after the cheaper tests. As a shown plate skips it, an enemy who
    // steps behind cover keeps the plate until it fails one of the other tests.
    return size > _mobInScopeSize && (hasPlate || IsInSight(head)) ? std::optional(size) : std::nullopt;
}

}  // namespace hud
