#pragma once

#include "engine/entities/entity.h"
#include "engine/scene/instantiate.h"
#include "engine/tasks/task.h"
#include "scene/views/entity_view.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
}  // namespace engine

namespace scene {

/// A rifle's optic: a piece of glass from outside, and for the one who aims a lens with a reticle. The magnified
/// picture is the main camera's, or with realistic scopes that of a camera of its own.
class ScopeView final : public WeaponPartView {
public:
    static void Describe(TypeBuilder<ScopeView>& type);

    bool IsScopeEnabled() const { return ScopeScreen->ActiveSelf(); }
    void SetIsScopeEnabled(bool enabled);
    void ActivateShadow() { ScopeShadow->SetActive(true); }
    void SetZoom(float zoom);

    Vec3 ObjectivePosition() const { return _objective->Position(); }
    /// The player's camera; null while there is none.
    Camera* GetGameCamera();
    /// Whether the mob's middle or top is within that share of half the screen's height from its centre.
    bool IsMobInScope(Entity mob, float scopeCenterDistance);
    /// The same for anything that fills that box.
    bool IsInScope(const Bounds& bounds, float scopeCenterDistance);
    /// A style that does not exist selects the first.
    void ApplyCrossOverlay(int value);
    void ApplyRealisticScope(bool value);

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPutToPool() override;

    Handle<Object> ScopeScreen;  // shows the scope camera's picture; active while scoped
    Handle<Object> ScopeShadow;
    Handle<Object> DepthEracer;  // hides what is round the lens
    Handle<Object> Linsa;
    bool IsRealisticScope = false;

private:
    Task<> ActivateShadowLater();
    void SwitchScopeCamera();
    void ShowReadouts(bool shown);

    float _activateShadowDelay = 0.2f;  // seconds
    Handle<Object> _objective;
    Handle<MeshRenderer> _lens;
    Handle<MeshRenderer> _crossOverlayHolder;
    std::vector<std::shared_ptr<Material>> _crossOverlayVariants;
    Handle<Object> _sight;  // holds all that the aiming eye sees
    // Our canvases draw straight over the screen and cannot ride in the optic, so the scope makes its overlay from
    // this template and shows it while scoped.
    ObjectTemplate _readoutsTemplate;

    Handle<Camera> _camera;
    Handle<Camera> _playerCamera;
    Handle<Object> _cameraAnchor;
    Handle<Object> _readouts;
    Task<> _shadowActivation;
};

}  // namespace scene
