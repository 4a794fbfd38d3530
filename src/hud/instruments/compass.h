#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/scene/instantiate.h"
#include "hud/layer.h"

namespace scene {
class PlayerController;
}

namespace hud {

class Hud;

/// A mark on the compass.
class CompassMarker : public Component {
public:
    static void Describe(TypeBuilder<CompassMarker>& type);

    void UpdatePosition(float x) { _rectTransform->SetAnchoredPosition({x, 0}); }
    void UpdateAppearance(float scale, float alpha);
    void Show() { Owner().SetLocalScale(Vec3(1)); }
    void Hide() { Owner().SetLocalScale(Vec3(0)); }

private:
    Handle<RectTransform> _rectTransform;
    Handle<Image> _icon;
};

/// Another player's mark. It shows no name.
class CompassPlayerViewer final : public CompassMarker {
public:
    void UpdateNick(const std::string& /*nick*/) {}
    void DisplayNick(bool /*show*/) {}
};

/// A strip that spans half a turn, with the cardinal points and marks at their bearings.
class CompassPanel final : public Component {
public:
    static constexpr float MIN_SCALE = 0.75f, MAX_SCALE = 1.5f;
    static constexpr float MIN_ALPHA = 0.5f, MAX_ALPHA = 1;
    static constexpr float MIN_DISTANCE = 100, MAX_DISTANCE = 1000;  // metres

    static void Describe(TypeBuilder<CompassPanel>& type);

    static float CalculateScale(float distance) { return Lerp(MAX_SCALE, MIN_SCALE, Remoteness(distance)); }
    static float CalculateAlpha(float distance) { return Lerp(MAX_ALPHA, MIN_ALPHA, Remoteness(distance)); }

    void Init();
    void Activate(bool active);
    void OnNicknameChanged(const PlayerController& player);

    void Update() override;

private:
    static float Remoteness(float distance) { return distance <= MIN_DISTANCE ? 0 : distance / MAX_DISTANCE; }
    /// What lies behind sticks to the strip's ends.
    float PlaceOf(float bearing) const;
    float PlaceOf(Vec3 point) const;
    /// Shown at the given degrees right of the view, or hidden.
    void PlaceCardinalPoint(RectTransform& label, bool shown, float degreesAhead) const;
    void CheckPlayerViewers();

    Handle<Object> _parent;  // of the players' marks
    Handle<Hud> _hud;
    Handle<RectTransform> _gameWorld;  // the strip
    Handle<RectTransform> _north, _east, _south, _west;
    Handle<CompassMarker> _spawn, _portal, _quest;
    ObjectTemplate _playerViewerPrefab;

    float _currentRotation = 0;  // degrees
    std::vector<Handle<PlayerController>> _onlinePlayers;
    std::vector<Handle<CompassPlayerViewer>> _playerViewers;
    int _nickShown = -1;  // the marker of the nearest player, or none
    Vec3 _questPos;
};

}  // namespace hud
