#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/render/camera.h"

namespace engine {

struct DrawList;

/// The root of a flat interface: its rectangle is the screen, scaled by height (by width on a screen narrower than
/// the reference resolution). Inside another canvas it keeps its own rectangle, and lifts its part of the tree to its
/// own sorting order only while it overrides sorting; otherwise that part is drawn in its place in the canvas above.
class Canvas final : public CanvasElement {
public:
    static constexpr float kReferenceHeight = 720;
    using Visitor = std::function<void(const RectTransform&, const CanvasState&)>;

    static void Describe(TypeBuilder<Canvas>& type);

    /// Screen pixels to a unit.
    static float ScaleFactor();
    /// The shape that the screens are laid out for: a screen narrower than it is fitted by its width, so that
    /// nothing is cut off at the sides; any other by its height. (0, 0) fits every screen by its height.
    static void SetReferenceResolution(Vec2 reference);
    static Vec2 ReferenceResolution();
    /// Calls `visit` for every shown rectangle of every canvas, back to front. It must not change the hierarchy.
    static void Walk(const Visitor& visit);
    static void Draw(DrawList& list);

    /// Greater is nearer.
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }
    /// Whether a canvas inside another is drawn at its own sorting order. A root canvas always is.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrides) { _overrideSorting = overrides; }
    /// The camera that the canvas is drawn for; the canvas covers the whole screen whichever it is.
    Camera* WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

    void Awake() override { FitScreen(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Registry;
    void FitScreen();
    bool IsNested() const;
    bool IsSortedApart() const { return _overrideSorting || !IsNested(); }

    int _order = 0;
    bool _overrideSorting = true;
    Handle<Camera> _worldCamera;
};

/// Fades everything under it, and decides whether pointers reach it.
class CanvasGroup final : public CanvasElement {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    /// Off makes the controls under it deaf without dimming them.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Off lets pointers through.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void Affect(CanvasState& state) const override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Cuts everything under it off at its rectangle, for the eye and for pointers.
class RectMask final : public CanvasElement {
public:
    void Affect(CanvasState& state) const override;
};

}  // namespace engine
