/*
 * Clears the lens of HUD elements while the local player aims through a scope. Both components
 * poll the scope in Update and act when its state differs from _aside: StandAside saves the
 * authored layout and computes a new one from the canvas size, and StandBack writes the saved
 * values back. Both use PlaceOnCanvas to measure from the canvas's middle, the origin in which
 * Lens is defined.
 */
#include "hud/widgets/lens_clearance.h"

#include <optional>

#include "engine/canvas/layout/rect_transform.h"
#include "engine/types/type_builder.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "scene/world/game_world_view.h"

namespace hud {
namespace {

bool IsLocalPlayerScoped() {
    const GameWorldView* world = GameWorldView::Current();
    const PlayerUI* player = world ? world->MainPlayerUI() : nullptr;
    return player && player->Hud().InAim();
}

/// Where an object stands on its parent's canvas, in the canvas's units from its middle.
struct OnCanvas {
    Vec2 Half;      // the canvas's half size
    Vec2 Origin;    // the object's pivot
    Rect Authored;  // the object's rectangle about its pivot
};

// Gives none when no rectangle lies above the object. StandAside then leaves _aside false, so it
// tries again on the next Update.
std::optional<OnCanvas> PlaceOnCanvas(Object& owner) {
    const Object* parent = owner.Parent();
    const RectTransform* area = parent ? parent->GetInParent<RectTransform>() : nullptr;
    if (!area) return std::nullopt;
    const Rect canvas = area->GetRect();
    // A canvas rectangle is measured about its pivot, so its centre is taken off to count from the
    // middle.
    return OnCanvas{canvas.Size() / 2.0f, Vec2(owner.LocalPosition()) - canvas.Center(),
                    RectTransform::Of(owner).GetRect()};
}

}  // namespace

// Clamping 0 into both spans gives the rectangle's point nearest the middle; one that covers the
// middle yields length 0 and is not clear. For a half size of (960, 540) the lens reaches 513. The
// top and bottom edges are not tested.
bool Lens::IsClear(const Rect& rect, Vec2 half) {
    const Vec2 nearest(std::clamp(0.0f, rect.x, rect.x + rect.width), std::clamp(0.0f, rect.y, rect.y + rect.height));
    return Length(nearest) > kShare * half.y && rect.x >= -half.x && rect.x + rect.width <= half.x;
}

void StandAsideOfTheLens::Describe(TypeBuilder<StandAsideOfTheLens>& type) {
    type.Field("_minWidth", &StandAsideOfTheLens::_minWidth);
}

void StandAsideOfTheLens::Update() {
    const bool scoped = IsLocalPlayerScoped();
    if (scoped == _aside) return;
    if (scoped) return StandAside();
    StandBack();
}

void StandAsideOfTheLens::StandAside() {
    const std::optional<OnCanvas> placed = PlaceOnCanvas(Owner());
    if (!placed) return;
    const auto& [half, origin, authored] = *placed;
    RectTransform& bubble = RectTransform::Of(Owner());
    // Set before the early return too, so that a bubble already clear is not measured again each
    // frame; StandBack then rewrites unchanged values.
    _aside = true;
    _width = authored.width;
    _position = bubble.AnchoredPosition();
    if (Lens::IsClear({origin.x + authored.x, origin.y + authored.y, authored.width, authored.height}, half)) return;

    // Only the width is set: the height keeps fitting the words, which take more lines.
    const float width = std::min(authored.width, std::max(Lens::BandWidth(half), _minWidth));
    bubble.SetSize(kHorizontal, width);
    const float left = -half.x + Lens::kBandMargin;
    // Anchored positions move the pivot, so the shift is from its old place to where the left edge
    // meets the margin. Height on the screen is unchanged.
    bubble.SetAnchoredPosition(_position + Vec2(left + bubble.Pivot().x * width - origin.x, 0));
}

void StandAsideOfTheLens::StandBack() {
    _aside = false;
    RectTransform& bubble = RectTransform::Of(Owner());
    bubble.SetSize(kHorizontal, _width);
    bubble.SetAnchoredPosition(_position);
}

void StandInTheLensCorner::Describe(TypeBuilder<StandInTheLensCorner>& type) {
    type.Field("_corner", &StandInTheLensCorner::_corner).Field("_minScale", &StandInTheLensCorner::_minScale);
}

void StandInTheLensCorner::Update() {
    const bool scoped = IsLocalPlayerScoped();
    if (scoped == _aside) return;
    if (scoped) return StandAside();
    StandBack();
}

void StandInTheLensCorner::StandAside() {
    const std::optional<OnCanvas> placed = PlaceOnCanvas(Owner());
    if (!placed) return;
    const auto& [half, origin, authored] = *placed;  // the panel scales about its pivot
    RectTransform& panel = RectTransform::Of(Owner());
    _aside = true;
    _position = panel.AnchoredPosition();
    _scale = Owner().LocalScale();

    const Vec2 topRight = half - _corner;
    constexpr float kStep = 0.02f;
    float scale = 1;
    // Takes the largest step that clears the lens. At a half size of (720, 540) a panel of 400 by
    // 100 has its corner at (696, 468) and first clears at 0.86.
    for (; scale > _minScale; scale -= kStep) {
        const Rect corner{topRight.x - scale * authored.width, topRight.y - scale * authored.height,
                          scale * authored.width, scale * authored.height};
        if (Lens::IsClear(corner, half)) break;
    }
    // The loop may end a fraction below _minScale, which this makes good.
    scale = std::max(scale, _minScale);
    // Puts the scaled panel's top-right corner, not its pivot, on the chosen spot.
    const Vec2 pivot = topRight - scale * Vec2(authored.x + authored.width, authored.y + authored.height);
    Owner().SetLocalScale(_scale * scale);
    panel.SetAnchoredPosition(_position + pivot - origin);
}

void StandInTheLensCorner::StandBack() {
    _aside = false;
    Owner().SetLocalScale(_scale);
    RectTransform::Of(Owner()).SetAnchoredPosition(_position);
}

}  // namespace hud
