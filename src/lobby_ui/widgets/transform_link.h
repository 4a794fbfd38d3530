#pragma once

#include "engine/tween/tween.h"
#include "lobby_ui/layer.h"
#include "ui/binding/binder.h"

namespace lobby_ui {

/// Makes its object follow another, and may glide over to a new one.
class TransformLink : public Component {
public:
    static void Describe(TypeBuilder<TransformLink>& type);

    void SetOrigin(Object* origin);
    void Update() override;

    // What follows: the first two in the world, the scale locally.
    bool Position = false;
    bool Rotation = false;
    bool Scale = false;
    bool UseTween = false;

private:
    Handle<Object> _origin;
    float _tweenTime = 0;
    EEase _tweenEaseType = EEase::Linear;
    Tween _tweenPosition, _tweenRotation, _tweenScale;
};

/// A link that keeps its local height within limits.
class TransformLinkYConstrained final : public TransformLink {
public:
    static void Describe(TypeBuilder<TransformLinkYConstrained>& type);

    void Update() override;

private:
    float _minY = 0, _maxY = 0;
};

/// Chooses a link's origin by a flag.
class TransformLinkBooleanOriginBinder final : public ValueBinder<bool> {
public:
    static void Describe(TypeBuilder<TransformLinkBooleanOriginBinder>& type);

    void Awake() override;

private:
    void Bind(bool) override { _link->SetOrigin(_getter() ? _true : _false); }

    Handle<TransformLink> _link;
    Handle<Object> _true, _false;
};

}  // namespace lobby_ui
