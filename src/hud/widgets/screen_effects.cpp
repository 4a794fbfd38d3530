#include "hud/widgets/screen_effects.h"

#include "battle/buffs/active_perks_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/canvas/graphics/refraction_plane.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "hud/map/battle_map_view.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "hud/screen/world_ui.h"
#include "lobby_ui/widgets/scene_widgets.h"
#include "scene/world/game_world_view.h"

namespace hud {

const std::string_view UIFX::_refractionScale = RefractionPlane::kScaleProperty;
const std::string_view UIFX::_refractionStrength = RefractionPlane::kStrengthProperty;

void UIFX::Describe(TypeBuilder<UIFX>& type) {
    type.Base<HudWidget>()
        .Field("FXPlane", &UIFX::FXPlane)
        .Field("Concentration", &UIFX::Concentration)
        .Field("ConcentrationRollback", &UIFX::ConcentrationRollback)
        .Field("ConcentrationSFX", &UIFX::ConcentrationSFX);
}

void UIFX::Awake() {
    HudWidget::Awake();
    FXPlane->SetEnabled(false);
}

void UIFX::Update() {
    const auto* perks = TryGetComponent<ActivePerksData>(_myPlayer);
    if (!perks) return;
    const ActivePerkData& perk = perks->Perk2;
    if (std::exchange(_concentrationBuffState, perk.Buff.State) == perk.Buff.State) return;

    switch (perk.Buff.State) {
        case BuffState::Active:
            FXPlane->SetEnabled(true);
            FXPlane->SetMaterial(Concentration);
            if (ConcentrationSFX.HasValue()) ConcentrationSFX.PlaySimple(this);
            Time::SetScale(TimeScaleFor(static_cast<float>(perk.GetSlowTimeMult())));
            break;
        case BuffState::RollBack:
            FXPlane->SetMaterial(ConcentrationRollback);
            StartRoutine(DisableConcentration(perk.Buff.RollbackTime));
            if (ConcentrationSFX.HasValue()) ConcentrationSFX.Stop(this);
            break;
        case BuffState::Cooldown:
        case BuffState::Ready: End(); break;
        default: break;
    }
}

void UIFX::OnMyMobSpawned() {
    // The first spawn alone: the player stays the same, and so does the screen it is scaled to.
    _hud->MyMobSpawned.Disconnect(this);
    const auto* viewport = Owner().GetInParent<lobby_ui::CanvasScalerViewport>();
    if (!viewport || !FXPlane) return;
    const Vec2 screen = RectTransform::Of(viewport->Owner()).Size();
    FXPlane->Owner().SetLocalScale({screen.x, screen.y, 1});
}

Task<> UIFX::DisableConcentration(float workTime) {
    const float fullScaleEnd = Time::UnscaledNow() + workTime * 0.5f;
    const float disableEnd = Time::UnscaledNow() + workTime;
    const float scale = ConcentrationRollback ? ConcentrationRollback->GetFloat(_refractionScale) : 0;
    const float strength = ConcentrationRollback ? ConcentrationRollback->GetFloat(_refractionStrength) : 0;
    const auto write = [&](float share) {
        _concentrationRollbackProperties.SetFloat(_refractionScale, Lerp(scale, 0.0f, share));
        _concentrationRollbackProperties.SetFloat(_refractionStrength, Lerp(strength, 0.0f, share));
        FXPlane->SetPropertyBlock(_concentrationRollbackProperties);
    };
    write(0);
    while (Time::UnscaledNow() < fullScaleEnd) co_await NextFrame();
    while (Time::UnscaledNow() < disableEnd) {
        write(InverseLerp(fullScaleEnd, disableEnd, Time::UnscaledNow()));
        co_await NextFrame();
    }
    write(1);  // the frame that passes the end brings the bend to nothing
}

// A buff that still runs is taken up again when the HUD is back: its slow time would otherwise be lost for the rest of
// it, as only a change of its state acts.
void UIFX::OnDisable() {
    _concentrationBuffState = BuffState::Ready;
    End();
}

void UIFX::End() {
    Time::SetScale(1);
    if (!FXPlane) return;
    FXPlane->SetEnabled(false);
    _concentrationRollbackProperties.Clear();
    FXPlane->SetPropertyBlock(_concentrationRollbackProperties);
}

void ShowGoTimeout::Describe(TypeBuilder<ShowGoTimeout>& type) {
    type.Field("_frames", &ShowGoTimeout::_frames).Field("_delay", &ShowGoTimeout::_delay);
}

void ShowGoTimeout::OnEnable() {
    _time = _delay;
    _current = 0;
}

void ShowGoTimeout::OnDisable() {
    for (Object* frame : _frames) {
        if (frame) frame->SetActive(false);
    }
}

void ShowGoTimeout::Update() {
    if (_current >= static_cast<int32_t>(_frames.size())) return;
    if (_time > 0) {
        _time -= Time::Delta();
        return;
    }
    _time = _delay;
    // A picture that is gone keeps its turn, and no longer ends the series with a crash.
    if (Object* frame = _frames[static_cast<size_t>(_current)]) {
        // Off and on again, so that a picture shown before starts what it plays once more.
        frame->SetActive(false);
        frame->SetActive(true);
    }
    ++_current;
}

void ShowWithHud::Update() {
    const GameWorldView* world = GameWorldView::Current();
    const PlayerUI* player = world ? world->MainPlayerUI() : nullptr;
    // The map is a panel of the HUD rather than a window, and covers the HUD as a window does.
    const bool shown = player && player->CurrentViewWindow() == player->DesktopWindow() &&
                       world->UI().CurrentViewWindow() == world->UI().DesktopWindow() &&
                       !player->Hud().BattleMapView().IsShow();
    Owner().GetOrAdd<CanvasGroup>().SetAlpha(shown ? 1 : 0);
}

}  // namespace hud
