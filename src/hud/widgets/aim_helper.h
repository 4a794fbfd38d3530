#pragma once

#include "gamedata/settings/battle_info.h"
#include "hud/widgets/hud_widget.h"

namespace engine {
class Image;
}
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
    std::vector<Entity> Enemies() const;
    void CheckJustSpawnedEnemy();
    void SearchEnemy();
    /// Starts a flare if the enemy is a fair target, far away and in sight.
    bool TryStartFlare(Entity enemy);
    std::optional<Vec2> FlarePoint(Entity enemy, const ScopeView* scope) const;
    bool IsHiddenByMyScope(Vec3 point) const;
    void AnimateFlare();
    void HideFlare();

    FlareTierSettings _settings;
    float _idleCounter = 0;          // seconds
    int _miserableDeathCounter = 0;  // deaths since the last kill
    Entity _lastSelectedEnemy;
    Handle<ScopeView> _enemyScope;
    bool _isEnabled = false;
    float _startTime = 0;
};

}  // namespace hud
