#pragma once

#include <optional>

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "engine/math/curve.h"
#include "engine/scene/instantiate.h"
#include "hud/widgets/hud_widget.h"

namespace hud {

/// The name and health over one character.
class MobIndicatorViewModel final : public APropertyBindableBehaviour {
public:
    enum class UsingConsumable : int32_t { None, Medkit, Nanobots };

    static void Describe(TypeBuilder<MobIndicatorViewModel>& type);

    /// Shows it for this frame.
    void Rebind(bool isTeamMate, const MobData& mob, float screenSize);
    /// Hides it unless it has been rebound since the last call.
    void UpdateIsEnabled();
    bool EnabledState() const { return _isEnabled; }

    void Update() override;

private:
    AnimationCurve _scaleCurve = AnimationCurve::Constant(0, 1, 1);  // by the character's size on the screen

    float HealthSingleValue() const;
    /// While the medkit works.
    std::optional<float> MedkitLeft() const;

    bool _isEnabled = false;
    bool _newEnabledState = false;
    bool _isTeamMate = false;
    float _smoothHealthValue = 0;  // lags behind damage
    MobData _mobData;
    PlayerData _playerData;  // of its player
    ConsumablesData _consumablesData;
    float _screenSize = 0;
};

/// Keeps a plate over every team mate, and over the enemy whom the player looks at closely.
class MobsIndicatorManager final : public HudWidget {
public:
    static void Describe(TypeBuilder<MobsIndicatorManager>& type);

    /// False for an enemy whom a perk hides.
    static bool CheckEnemyState(const MobData& mob);

    void LateUpdate() override;

private:
    MobIndicatorViewModel& PlateOf(Entity mob, bool isTeamMate);
    /// Of mobs that are gone.
    void RemovePlates(std::map<Entity, Handle<MobIndicatorViewModel>>& plates);
    std::optional<float> LookedAtSize(const SeenMob& enemy, bool hasPlate) const;

    ObjectTemplate _indicatorEnemyViewModelPrefab;
    ObjectTemplate _indicatorTeammateViewModelPrefab;
    float _minMobInScopeDistance = 0;    // canvas units from the middle, within which an enemy counts
    float _mobInScopeSize = 0;           // the least share of the screen's height that it must fill
    float _indicatorWorldPosOffset = 0;  // metres above the head
    float _indicatorScreenOffset = 0;    // canvas units on top of that
    std::map<Entity, Handle<MobIndicatorViewModel>> _enemyIndicators, _teamMateIndicators;
    std::vector<std::pair<Entity, Handle<MobIndicatorViewModel>>> _indicatorsCopy;  // for the removals
};

}  // namespace hud
