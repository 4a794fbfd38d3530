/*
 * Turns a drag on the stick into the input controller's MoveVector, and moves the thumb to match.
 * A drag begins by filling the short history of positions; each move is then read as a plain
 * stick, a swipe or a mix of both, according to the setting, and the end centres the thumb and
 * clears the vector. Swipe and Mix measure strokes against the oldest remembered position, so they
 * must read it before they call Remember().
 */
#include "hud/input/input_stick.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/types/type_builder.h"
#include "hud/input/hud_input_controller.h"

namespace hud {

void InputStick::Describe(TypeBuilder<InputStick>& type) {
    type.Field("_maxDistance", &InputStick::_maxDistance)
        .Field("_thumb", &InputStick::_thumb)
        .Field("_controller", &InputStick::_controller);
}

void InputStick::OnBeginDrag(PointerEventData& event) {
    _controller->MoveVector = {};
    PlaceThumb(PointOf(event));
    // Otherwise the first strokes would be measured from where the previous drag ended.
    _lastStandPositions.fill(PointOf(event));
}

void InputStick::OnDrag(PointerEventData& event) {
    const Vec2 point = PointOf(event);
    const InputKind kind = core::Game::Settings()->MoveStickType;
    if (kind == InputKind::Swipe) return Swipe(point);
    if (kind == InputKind::Mix) return Mix(point);
    const Vec2 held = ClampLength(point, _maxDistance);
    PlaceThumb(held);
    // A point 80 to the right of the centre, with a reach of 160, gives (0.5, 0); beyond the reach
    // the length stays 1.
    _controller->MoveVector = held / _maxDistance;
}

void InputStick::OnEndDrag(PointerEventData&) {
    PlaceThumb({});
    _controller->MoveVector = {};
    _lastStandPositions.fill(Vec2(_lastStandPositions.back()));
}

// A position that cannot be converted counts as the centre.
Vec2 InputStick::PointOf(const PointerEventData& event) const {
    return RectTransform::Of(Owner()).ScreenToLocal(event.Position).value_or(Vec2());
}

void InputStick::PlaceThumb(Vec2 position) {
    _thumb->SetLocalPosition({position, 0});
}

// Writes the last slot and then shifts, so the newest position fills the last two slots and the
// front is four moves old: the fifth move is measured from the first.
void InputStick::Remember(Vec2 position) {
    _lastStandPositions.back() = position;
    std::copy(_lastStandPositions.begin() + 1, _lastStandPositions.end(), _lastStandPositions.begin());
}

// The sectors run from the highest bound down, and the first one passed wins. (30, 10) lies at
// about 18 degrees and gives right; (30, 30) at 45 gives the diagonal. Left straddles 180 degrees,
// so angles of -158 and below fall through to the last return.
Vec2 InputStick::SwipeDirection(Vec2 stroke) {
    constexpr float kDiagonal = 0.7071f;
    // Degrees from the right, anticlockwise, above which each direction starts.
    constexpr std::pair<float, Vec2> kSectors[] = {
        {158, {-1, 0}}, {112, {-kDiagonal, kDiagonal}}, {68, {0, 1}},    {22, {kDiagonal, kDiagonal}},
        {-22, {1, 0}},  {-68, {kDiagonal, -kDiagonal}}, {-112, {0, -1}}, {-158, {-kDiagonal, -kDiagonal}},
    };
    const float angle = std::atan2(stroke.y, stroke.x) * kRadToDeg;
    for (const auto& [above, direction] : kSectors) {
        if (angle > above) return direction;
    }
    return {-1, 0};
}

// The nearest of eight directions.
void InputStick::Swipe(Vec2 point) {
    constexpr float kReach = 275, kLeastStroke = 25;
    PlaceThumb({Clamp(point.x, -kReach, kReach), Clamp(point.y, -kReach, kReach)});
    const Vec2 stroke = point - _lastStandPositions.front();
    // A shorter stroke keeps the last direction, so a finger that rests goes on moving the same
    // way.
    if (Length(stroke) > kLeastStroke) _controller->MoveVector = SwipeDirection(stroke);
    Remember(point);
}

// A stick up and down, a swipe across.
void InputStick::Mix(Vec2 point) {
    constexpr float kLeastStroke = 30;
    const float height = Clamp(point.y, -_maxDistance, _maxDistance);
    PlaceThumb({0, height});
    const float stroke = point.x - _lastStandPositions.front().x;
    // With a stroke across, a height of 80 of 160 gives (1, 0.5) or (-1, 0.5). Without one, the
    // height is normalized to a full step up or down, and the sideways part ends as soon as the
    // finger slows.
    _controller->MoveVector =
        std::abs(stroke) > kLeastStroke ? Vec2(Sign(stroke), height / _maxDistance) : Normalized(Vec2(0, height));
    Remember({point.x, 0});
}

}  // namespace hud
