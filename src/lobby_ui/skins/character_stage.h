#pragma once

// A turntable on which several characters stand in a circle.

#include "engine/canvas/events/pointer_events.h"
#include "engine/lifetime/signal.h"
#include "engine/render/material.h"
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
    void Activate();
    void Deactivate();
    float ShinePower() const { return _blueShineMat.GetFloat(_powerInput); }

    void Awake() override { Init(); }

    float EnabledShinePower = 5.9f;
    float EnableShineTime = 2;  // both in seconds for the whole way
    float DisableShineTime = 0.5f;

private:
    void Init();
    /// Steps the shine each frame until the finish time, or until the other fade takes over.
    Task<> Fade(bool rising, float finishTime);
    void SetPower(float power);
    void SetSpot(float value);

    Handle<Renderer> _blueShineRenderer, _spotRenderer;
    int _spotMaterialIndex = 1;
    MaterialPropertyBlock _blueShineMat;
    Material* _spotMat = nullptr;  // the spot renderer's own copy, owned by it
    // Our materials name their properties rather than number them.
    std::string_view _powerInput, _spotLightInput;
    bool _activating = false;
    bool _deactivating = false;
    bool _isInited = false;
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
