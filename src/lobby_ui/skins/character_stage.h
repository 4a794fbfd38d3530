#pragma once

// A turntable on which several characters stand in a circle.

#include "engine/canvas/events/pointer_events.h"
#include "engine/lifetime/signal.h"
#include "engine/scene/object.h"
#include "lobby_ui/layer.h"

namespace engine {
class Renderer;
}

namespace lobby_ui {

/// The disc under one character, which glows while that one is at the front.
class CharacterPlatform final : public Component {
public:
    static void Describe(TypeBuilder<CharacterPlatform>& type);

    // A fade goes on from wherever the last one stood.
    void Activate() { Light(true); }
    void Deactivate() { Light(false); }
    float ShinePower() const { return _power; }

    void Awake() override { Apply(); }
    void Update() override;

    float EnabledShinePower = 5.9f;
    float EnableShineTime = 2;  // both in seconds for the whole way
    float DisableShineTime = 0.5f;

private:
    void Light(bool lit);
    void Apply() const;

    Handle<Renderer> _blueShineRenderer, _spotRenderer;
    bool _isLit = false;
    float _power = 0;
};

/// Drags over its rectangle turn the table, which then settles with the nearest character at the front.
class CircleDragPanel final : public Component, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(TypeBuilder<CircleDragPanel>& type);

    void SetPositionIndex(uint8_t index);

    void Update() override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    Signal<uint8_t> OnIndexChange;

private:
    void SetFront(uint8_t index);

    float _stepAngle = 90;
    float _sensitive = 0.1f;  // degrees a pixel
    float _radius = 2;
    float _smoothTime = 0.5f;
    Handle<Object> _platform;
    std::vector<Handle<Object>> _transforms;
    std::vector<Handle<CharacterPlatform>> _platforms;

    bool _autoPosition = false;
    float _smoothVelocity = 0;
    uint8_t _prevIndex = 0;
    float _offset = 0;  // the yaw that the table has or turns to
};

}  // namespace lobby_ui
