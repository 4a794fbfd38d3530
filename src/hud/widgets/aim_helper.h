#pragma once

#include "engine/canvas/graphics/image.h"
#include "gamedata/settings/battle_info.h"
#include "hud/widgets/hud_widget.h"

namespace scene {
class ScopeView;
}

namespace hud {

/// Makes a far enemy's scope glint: for a player who has been idle for long or keeps dying, and when one has just
/// spawned.
class AimHelper final : public HudWidget {
public:
    static void Describe(TypeBuilder<AimHelper>& type);

    bool IsEnabled() const;
    void ResetActionTimer() { _idleCounter = 0; }
    /// The share of the screen's height that the mob's figure takes up.
    float GetMobViewScreenViewportSize(Entity mob) const { return ScreenSizeOf(mob); }

    void Awake() override;
    void LateUpdate() override;

    Handle<Image> FlareImage;
    /// False hides every flare.
    std::optional<bool> ExternalEnabled;
    Vec3 Position;
    /// A flare has begun.
    Signal<> Show;

private:
    void OnMyMobSpawned() override;
    void OnMobDied(Entity victimPlayer, Entity killerPlayer);
    /// Into `_enemies`, valid until the next call.
    std::vector<Entity>& Enemies();
    void CheckJustSpawnedEnemy();
    void SearchEnemy();
    /// Starts a flare if the enemy is a fair target, far away and in sight.
    bool TryStartFlare(Entity enemy);
    void StartFlare(Entity enemyMob, ScopeView* scope);
    std::optional<Vec2> FlarePoint(Entity enemy, const ScopeView* scope) const;
    void AnimateFlare();
    /// 0 at the start, 1 at the end: the glint's material swells, turns and dies away with it.
    void SetFlareProgress(float progress);
    void HideFlare();

    FlareTierSettings _settings;
    ECanvasMaterial _animationMaterial = ECanvasMaterial::Default;  // the glint's, whose float is "_FlareAnimate"
    float _idleCounter = 0;                                         // seconds
    int _miserableDeathCounter = 0;                                 // deaths since the last kill
    Entity _lastSelectedEnemy;
    std::vector<Entity> _enemies;  // refilled in its place, so that a frame allocates nothing
    Handle<ScopeView> _enemyScope;
    Entity _targetEnemyPlayer;  // the enemy's mob, while its flare is shown
    bool _isEnabled = false;
    float _startTime = 0, _hideTime = 0;  // scaled seconds
};

}  // namespace hud
