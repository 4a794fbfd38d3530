#pragma once

#include "core/settings/game_settings.h"
#include "gamedata/design/gd_constants.h"
#include "scene/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace scene {

/// The readouts in the lens: zoom, ammunition and the distance to what the reticle is on. It stops no pointer, so a
/// finger on it goes on looking: its drags reach the HUD's look panel themselves and need no passing on.
class ScopeUI final : public APropertyBindableBehaviour {
public:
    using EProduct = gamedata::GdConstants::EProduct;

    static void Describe(TypeBuilder<ScopeUI>& type);

    bool HasPawn() const;
    EProduct Product() const { return EProduct::VOMK; }
    core::ZoomControl ZoomControl() const;
    int Ammo() const;

    /// From 0 to 1 across the rifle's range; 0 for a scope of fixed power.
    float OpticalZoom() const;
    void SetOpticalZoom(float share);
    std::string OpticalZoomText() const;

    // These two only bring the zoom back into its range.
    void ZoomIn() { ZoomInBy(0); }
    void ZoomOut() { ZoomOutBy(0); }
    // For buttons that are held.
    void ZoomInSmooth() { ZoomInBy(_smoothZoomSpeed * Time::UnscaledDelta()); }
    void ZoomOutSmooth() { ZoomOutBy(_smoothZoomSpeed * Time::UnscaledDelta()); }

    /// Infinite when the reticle is on the sky.
    float TraceDistance() const;
    std::string TraceDistanceStr() const;

    /// Works out the matrices of the scope's event camera, which the engine does only for a camera that draws. Our
    /// canvases draw straight over the screen and take no camera, so there is nothing to work out.
    void UpdateUICameraMatrix() {}
    void UpdateUICameraMatrixEnd();

    void OnEnable() override;
    void Update() override;

private:
    void ZoomInBy(float step);
    void ZoomOutBy(float step);
    Task<> RefreshDistance();

    float _smoothZoomSpeed = 10;  // magnifications a second
};

}  // namespace scene
