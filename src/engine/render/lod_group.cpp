/*
 * Chooses one level of detail for a group by how large it looks from a viewpoint, and passes the
 * choice on as a mark on each renderer. Enabling lists the group and marks its renderers Selected,
 * SelectFor narrows that to one level, and disabling marks them NotInGroup. Each SelectFor call
 * overwrites the marks, so they hold for the latest view alone.
 */
#include "engine/render/lod_group.h"

#include "engine/render/graphics.h"
#include "engine/scene/enabled_list.h"
#include "engine/types/type_builder.h"

namespace engine {

void LodLevel::Describe(TypeBuilder<LodLevel>& type) {
    type.Field("minScreenHeight", &LodLevel::MinScreenHeight).Field("renderers", &LodLevel::Renderers);
}

void LodGroup::Describe(TypeBuilder<LodGroup>& type) {
    type.Field("levels", &LodGroup::Levels)
        .Field("size", &LodGroup::Size)
        .Field("referencePoint", &LodGroup::LocalReferencePoint);
}

const std::vector<LodGroup*>& LodGroup::All() {
    return EnabledList<LodGroup>::All();
}

void LodGroup::OnEnable() {
    EnabledList<LodGroup>::Add(this);
    for (const LodLevel& level : Levels) Mark(level, Renderer::Detail::Selected);
}

void LodGroup::OnDisable() {
    EnabledList<LodGroup>::Remove(this);
    for (const LodLevel& level : Levels) Mark(level, Renderer::Detail::NotInGroup);
}

int LodGroup::LevelFor(const Viewpoint& view) const {
    const int count = static_cast<int>(Levels.size());
    // The upper bound is the count itself, so a group can be forced to show no level.
    if (_forced != kAutomatic) return Clamp(_forced, 0, count);
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float metres = Size * std::max({scale.x, scale.y, scale.z});
    const float pictureHeight = view.HeightAt(Owner().TransformPoint(LocalReferencePoint));
    // With MinScreenHeight 0.15, 0.0525 and 0, a 2 metre group in a picture 20 metres high there
    // fails 3, passes 1.05 and gets level 1. The outer max keeps the start at 0 when there are no
    // levels.
    int level = std::max(std::min(Graphics::Current().Quality.MaximumLodLevel, count - 1), 0);
    while (level < count && metres < Levels[level].MinScreenHeight * pictureHeight) ++level;
    return level;
}

void LodGroup::SelectFor(const Viewpoint& view) {
    for (const LodLevel& level : Levels) Mark(level, Renderer::Detail::Unselected);
    // Marked last, since a renderer may serve several levels.
    if (const size_t level = LevelFor(view); level < Levels.size()) Mark(Levels[level], Renderer::Detail::Selected);
}

void LodGroup::Mark(const LodLevel& level, Renderer::Detail detail) {
    for (Renderer* renderer : level.Renderers) {
        if (renderer) renderer->_detail = detail;
    }
}

}  // namespace engine
