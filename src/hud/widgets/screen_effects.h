#pragma once

#include "battle/buffs/temporary_buff.h"
#include "engine/render/material.h"
#include "framework/audio/audio_item.h"
#include "hud/widgets/hud_widget.h"

namespace engine {
class Material;
class RefractionPlane;
}  // namespace engine

namespace hud {

/// Slows the game and bends the picture towards the edges of the screen while the player concentrates, as through
/// rippled glass; as the concentration rolls back, the bend holds for half the time and then fades away. Its plane is a
/// unit square, scaled to the screen of the enclosing viewport at the local player's first spawn.
class UIFX final : public HudWidget {
public:
    static void Describe(TypeBuilder<UIFX>& type);

    /// 1 for a perk without a multiplier.
    static float TimeScaleFor(float slowTimeMultiplier) { return slowTimeMultiplier > 0 ? 1 / slowTimeMultiplier : 1; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    Handle<RefractionPlane> FXPlane;
    std::shared_ptr<Material> Concentration;
    std::shared_ptr<Material> ConcentrationRollback;  // with the scale and strength that fade out
    AudioItem ConcentrationSFX;

private:
    void OnMyMobSpawned() override;
    /// Holds for the first half of the time, and fades over the second.
    Task<> DisableConcentration(float workTime);
    void End();

    // The plane's material properties that the roll-back fades: how fine the ripples are, and how far they bend.
    static const std::string_view _refractionScale;
    static const std::string_view _refractionStrength;

    BuffState _concentrationBuffState = BuffState::Ready;
    MaterialPropertyBlock _concentrationRollbackProperties;
};

/// Shows its frames one after another, each time that it is enabled.
class ShowGoTimeout final : public Component {
public:
    static void Describe(TypeBuilder<ShowGoTimeout>& type);

    void Awake() override { OnDisable(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Handle<Object>> _frames;
    float _delay = 1;      // seconds before each
    float _time = 0;       // seconds of game time left to the next picture
    int32_t _current = 0;  // the next picture
};

/// Shows what lies on its object only while the local player's HUD is on the screen, so that a lesson's word does
/// not lie over the scores, the map or the death window. It only fades: what lies under it keeps running.
class ShowWithHud final : public Component {
public:
    void Update() override;
};

}  // namespace hud
