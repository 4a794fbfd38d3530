#pragma once

#include "gamedata/settings/battle_info.h"
#include "hud/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace hud {

/// A gauge that fills as the pawn turns towards an enemy, however far away.
class Radar final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<Radar>& type);

    void Awake() override;
    void OnEnable() override { StartRoutine(Sweep()); }

    std::vector<Color> GradientColor;
    float RadarFillAmount = 0;
    Color RadarFillColor;

private:
    Task<> Sweep();
    float NearestEnemyValue() const;

    RadarTierSettings _settings;
};

}  // namespace hud
