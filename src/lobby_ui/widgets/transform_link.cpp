/*
 * Copies an origin's position, rotation and scale onto the owner, each only if its flag is set.
 * SetOrigin may start a tween for each of them, and Update leaves a property alone while its tween
 * is active, then copies it every frame. The constrained link clamps the height after that copy,
 * and the binder passes one of two origins to SetOrigin.
 */
#include "lobby_ui/widgets/transform_link.h"

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace lobby_ui {

void TransformLink::Describe(TypeBuilder<TransformLink>& type) {
    type.Field("_origin", &TransformLink::_origin)
        .Field("_position", &TransformLink::Position)
        .Field("_rotation", &TransformLink::Rotation)
        .Field("_scale", &TransformLink::Scale)
        .Field("_useTween", &TransformLink::UseTween)
        .Field("_tweenTime", &TransformLink::_tweenTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_tweenEaseType", &TransformLink::_tweenEaseType);
}

void TransformLink::SetOrigin(Object* origin) {
    _origin = origin;
    // A glide toward the last origin stops with it: a link whose origin is taken away stops following at once.
    for (const Tween& glide : {_tweenPosition, _tweenRotation, _tweenScale}) glide.Kill();
    // Without tweens there is nothing to start here: the next Update puts the owner straight onto
    // the new origin.
    if (!origin || !UseTween) return;
    // The goals are read once, as the glide starts. If the origin moves meanwhile, Update closes
    // the remaining gap in one step when the tween is over.
    if (Position) _tweenPosition = Tween::Move(Owner(), origin->Position(), _tweenTime).SetEase(_tweenEaseType);
    if (Rotation) _tweenRotation = Tween::Rotate(Owner(), origin->Rotation(), _tweenTime).SetEase(_tweenEaseType);
    if (Scale) _tweenScale = Tween::Scale(Owner(), origin->LocalScale(), _tweenTime).SetEase(_tweenEaseType);
}

void TransformLink::Update() {
    if (!_origin) return;
    if (Position && !_tweenPosition.IsActive()) Owner().SetPosition(_origin->Position());
    if (Rotation && !_tweenRotation.IsActive()) Owner().SetRotation(_origin->Rotation());
    if (Scale && !_tweenScale.IsActive()) Owner().SetLocalScale(_origin->LocalScale());
}

void TransformLinkYConstrained::Describe(TypeBuilder<TransformLinkYConstrained>& type) {
    type.Base<TransformLink>()
        .Field("_minY", &TransformLinkYConstrained::_minY)
        .Field("_maxY", &TransformLinkYConstrained::_maxY);
}

void TransformLinkYConstrained::Update() {
    // The copy has to come first, or it would overwrite the clamped height.
    TransformLink::Update();
    Vec3 place = Owner().LocalPosition();
    // With limits 0 and 2, a height of 3 becomes 2 and -1 becomes 0. Should the limits cross,
    // _minY wins.
    place.y = std::max(_minY, std::min(place.y, _maxY));
    Owner().SetLocalPosition(place);
}

void TransformLinkBooleanOriginBinder::Describe(TypeBuilder<TransformLinkBooleanOriginBinder>& type) {
    type.Base<ABinder>()
        .Field("_link", &TransformLinkBooleanOriginBinder::_link)
        .Field("_true", &TransformLinkBooleanOriginBinder::_true)
        .Field("_false", &TransformLinkBooleanOriginBinder::_false);
}

void TransformLinkBooleanOriginBinder::Awake() {
    // Settled before the base wakes, because Bind uses _link without a check.
    OwnUnlessSet(_link);
    ValueBinder::Awake();
}

}  // namespace lobby_ui
