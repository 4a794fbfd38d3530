/*
 * Draws a flare on an enemy's scope to help a local player who has been idle. LateUpdate has two
 * modes, split by _isEnabled: with a flare up it only animates it, otherwise it looks for an enemy
 * who has just spawned and, after enough idle time, for any suitable one. TryStartFlare and
 * StartFlare lead into the first mode, HideFlare leads back. A streak of deaths without a kill
 * shortens the first wait after a spawn.
 */
#include "hud/widgets/aim_helper.h"

#include "battle/buffs/active_perks_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "core/game/game.h"
#include "engine/canvas/graphics/image.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/weapons/scope_view.h"
#include "scene/weapons/weapon_view.h"

namespace hud {

void AimHelper::Describe(TypeBuilder<AimHelper>& type) {
    type.Base<HudWidget>()
        .Field("FlareImage", &AimHelper::FlareImage)
        .Bindable("Position", &AimHelper::Position)
        .Bindable("IsEnabled", &AimHelper::IsEnabled)
        .Callable("ResetActionTimer", &AimHelper::ResetActionTimer);
}

bool AimHelper::IsEnabled() const {
    // An unset ExternalEnabled counts as true, so it can only switch the flare off, never force it
    // on.
    if (!ExternalEnabled.value_or(true) || !_isEnabled || _targetEnemyPlayer.IsNull()) return false;
    const auto* perks = TryGetComponent<ActivePerksData>(_myPlayer);
    const ActivePerkData* perk = perks ? perks->TryGetActivePerk() : nullptr;
    // While Active_Concentration rolls back this gives false, yet LateUpdate goes by _isEnabled
    // and keeps the flare's time running.
    return !perk || perk->Kind != BuffKind::Active_Concentration || perk->Buff != BuffState::RollBack;
}

void AimHelper::Awake() {
    HudWidget::Awake();
    _settings =
        core::Game::Info().BattleInfo().GetAimHelperSettings(static_cast<int>(LocalGame().Settings().Intencity()));
    _animationMaterial = FlareImage->Material();
    FlareImage->SetMaterial(_animationMaterial);
    LocalWorld().MobDied.Connect(
        this, [this](Entity victim, Entity killer, const MobDeathEvent&) { OnMobDied(victim, killer); });
    _hud->Controller()->Shooted.Connect(this, &AimHelper::ResetActionTimer);
}

void AimHelper::OnMyMobSpawned() {
    // After enough deaths the counter starts at the full waiting time. If that is 5, the first
    // idle frame lifts it above 5 and the search begins at once, but any other state sets it back
    // to 0.
    _idleCounter = _miserableDeathCounter >= _settings.MiserableDeath ? _settings.TimeWithoutAction : 0;
}

void AimHelper::OnMobDied(Entity victimPlayer, Entity killerPlayer) {
    if (killerPlayer == _myPlayer) {
        _miserableDeathCounter = 0;
    } else if (victimPlayer == _myPlayer) {
        ++_miserableDeathCounter;
    }
}

void AimHelper::LateUpdate() {
    const auto* mob = TryGetComponent<MobData>(_myMob);
    if (!mob) return;
    if (_isEnabled) return AnimateFlare();

    // Comes before the start-of-match check, so an enemy who has just spawned can be marked even
    // while the idle search is still held back.
    CheckJustSpawnedEnemy();
    if (LocalGame().PlayTimeSynced() < _settings.StartMatchDisableTime) return;
    _idleCounter = mob->States.MobState() == Mob::EState::Idle ? _idleCounter + Time::Delta() : 0;
    if (_idleCounter > _settings.TimeWithoutAction) SearchEnemy();
}

// Refills and returns one shared buffer. Callers may reorder or erase in it, but the next call
// overwrites what an earlier one returned.
std::vector<Entity>& AimHelper::Enemies() {
    _enemies.clear();
    for (const SeenMob& other : OtherMobs()) {
        if (other.Mob.TeamId != _myTeam) _enemies.push_back(other.Id);
    }
    return _enemies;
}

void AimHelper::CheckJustSpawnedEnemy() {
    constexpr float kJustNow = 0.5f;  // seconds
    std::vector<Entity>& enemies = Enemies();
    // The last choice is passed over only when there is someone else, so a lone enemy can be
    // marked again.
    if (enemies.size() > 1) std::erase(enemies, _lastSelectedEnemy);
    for (const Entity enemy : enemies) {
        const auto* player = TryGetComponent<PlayerData>(GetComponent<MobData>(enemy).Player);
        // A mob without player data gets infinity and fails the test below. So does a start time
        // that still lies ahead, which gives a negative value.
        const float since = player ? LocalGame().PlayTimeSynced() - player->SpawnWaitStartTime : kInfinity;
        if (since >= 0 && since <= kJustNow && TryStartFlare(enemy)) return;
    }
}

// In random order, with the last choice last.
void AimHelper::SearchEnemy() {
    std::vector<Entity>& enemies = Enemies();
    // A shuffle from the back: each slot trades places with a random one at or before it. It needs
    // Range to leave out its upper bound, as left is one past the current slot.
    for (int left = std::ssize(enemies); left > 1; --left)
        std::swap(enemies[left - 1], enemies[Random::Range(0, left)]);
    // Done after the shuffle, which would otherwise move it again. The last choice is then tried
    // only when all others have failed.
    if (const auto last = std::ranges::find(enemies, _lastSelectedEnemy); last != enemies.end()) {
        std::iter_swap(last, enemies.end() - 1);
    }
    for (const Entity enemy : enemies) {
        if (TryStartFlare(enemy)) return;
    }
}

bool AimHelper::TryStartFlare(Entity enemy) {
    const auto& mob = GetComponent<MobData>(enemy);
    // Enemies who run, are in cover or have the Active_Chameleon perk are not given away.
    if (mob.States.MobState() == Mob::EState::Run || mob.States.IsInCover() ||
        mob.Stats.ActivePerk() == BuffKind::Active_Chameleon) {
        return false;
    }
    const MobView* view = MobView::FindMobView(enemy, MobView::ESearchType::Enabled);
    // Without an enabled view or a scope this is null, which FlarePoint turns down.
    ScopeView* scope = view ? view->Weapon().GetInChildren<ScopeView>() : nullptr;
    if (!FlarePoint(enemy, scope)) return false;
    // AnimateFlare follows this enemy, and the next search puts it last, so it is set only once a
    // flare point has been found.
    _lastSelectedEnemy = enemy;
    StartFlare(enemy, scope);
    return true;
}

void AimHelper::StartFlare(Entity enemyMob, ScopeView* scope) {
    const auto point = FlarePoint(enemyMob, scope);
    if (!point) return;
    _targetEnemyPlayer = enemyMob;
    _idleCounter = 0;
    _enemyScope = scope;
    Position = {*point, 0};
    _isEnabled = true;
    _startTime = Time::Now();
    _hideTime = _startTime + _settings.HelperShowTime;
    RebindProperty({"Position", "IsEnabled"});
    Show();
}

// Gives no point when there is no scope, when the mob already looks larger than the allowed size,
// when the objective does not project, or when it is out of sight.
std::optional<Vec2> AimHelper::FlarePoint(Entity enemy, const ScopeView* scope) const {
    if (!scope || GetMobViewScreenViewportSize(enemy) > _settings.MaxMobInScopeSize) return std::nullopt;
    const Vec3 objective = scope->ObjectivePosition();
    const auto point = Project(objective);
    return point && IsInSight(objective) ? point : std::nullopt;
}

void AimHelper::AnimateFlare() {
    if (Time::Now() >= _hideTime) return HideFlare();
    // Worked out anew each frame, so the flare follows the scope and ends early once it is hidden
    // or the mob looks too large.
    const auto point = FlarePoint(_lastSelectedEnemy, _enemyScope);
    if (!point) return HideFlare();

    Position = {*point, 0};
    RebindProperty("Position");
    // Runs from 0 to 1 over the showing time: started at 10 and due to hide at 12, the flare is at
    // 0.5 at time 11.
    SetFlareProgress(InverseLerp(_startTime, _hideTime, Time::Now()));
}

void AimHelper::SetFlareProgress(float progress) {
    FlareImage->SetMaterialFloat("_FlareAnimate", progress);
}

// The progress goes back to 0 so that the next flare does not begin with the end of this one.
// _lastSelectedEnemy is kept, as the next search needs it.
void AimHelper::HideFlare() {
    SetFlareProgress(0);
    _targetEnemyPlayer = Entity();
    _isEnabled = false;
    RebindProperty("IsEnabled");
}

}  // namespace hud
