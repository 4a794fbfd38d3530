#include "hud/widgets/lens_clearance.h"

#include "engine/canvas/layout/rect_transform.h"
#include "engine/types/type_builder.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "scene/world/game_world_view.h"

namespace hud {

bool Lens::IsClear(const Rect& rect, Vec2 half) {
    const Vec2 nearest(std::clamp(0.0f, rect.x, rect.x + rect.width), std::clamp(0.0f, rect.y, rect.y + rect.height));
    return Length(nearest) > kShare * half.y && rect.x >= -half.x && rect.x + rect.width <= half.x;
}

void StandAsideOfTheLens::Describe(TypeBuilder<StandAsideOfTheLens>& type) {
    type.Field("_minWidth", &StandAsideOfTheLens::_minWidth);
}

void StandAsideOfTheLens::Update() {
    const GameWorldView* world = GameWorldView::Current();
    const PlayerUI* player = world ? world->MainPlayerUI() : nullptr;
    const bool scoped = player && player->Hud().InAim();
    if (scoped == _aside) return;
    if (scoped) return StandAside();
    StandBack();
}

void StandAsideOfTheLens::StandAside() {
    const Object* parent = Owner().Parent();
    const RectTransform* area = parent ? parent->GetInParent<RectTransform>() : nullptr;
    if (!area) return;
    RectTransform& bubble = RectTransform::Of(Owner());
    const Rect canvas = area->GetRect();
    const Vec2 half = canvas.Size() / 2.0f;
    // In the canvas's units from its middle.
    const Vec2 origin = Vec2(Owner().LocalPosition()) - canvas.Center();
    const Rect authored = bubble.GetRect();
    _aside = true;
    _width = authored.width;
    _position = bubble.AnchoredPosition();
    if (Lens::IsClear({origin.x + authored.x, origin.y + authored.y, authored.width, authored.height}, half)) return;

    // Only the width is set: the height keeps fitting the words, which take more lines.
    const float width = std::min(authored.width, std::max(Lens::BandWidth(half), _minWidth));
    bubble.SetSize(kHorizontal, width);
    const float left = -half.x + Lens::kBandMargin;
    bubble.SetAnchoredPosition(_position + Vec2(left + bubble.Pivot().x * width - origin.x, 0));
}

void StandAsideOfTheLens::StandBack() {
    _aside = false;
    RectTransform& bubble = RectTransform::Of(Owner());
    bubble.SetSize(kHorizontal, _width);
    bubble.SetAnchoredPosition(_position);
}

}  // namespace hud
