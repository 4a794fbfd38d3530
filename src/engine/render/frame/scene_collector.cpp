/*
 * Builds the lists of draw items for a camera and for its shadows. BeginFrame hands the batched
 * renderers to the static batches, whose chunks the other methods then read, so it has to run
 * before them in a frame. Collect joins the chunks that a view can see with the items of the
 * remaining renderers, merges small moving ones if the pipeline asks for it, and splits the result
 * into two sorted lists. Its returned reference points at lists that the next Collect overwrites.
 */
#include "engine/render/frame/scene_collector.h"

#include "engine/render/graphics.h"
#include "engine/render/lod_group.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int kTransparentQueue = 3000;

bool IsCaster(const DrawItem& item) {
    return item.CastsShadows && item.Surface->CastShadows && !item.Surface->IsTransparent();
}

// A queue set on the material wins, even for a decal. Otherwise decals get 2999 and the rest 3000,
// so decals come before other transparent items at whatever distance.
int QueueOf(const DrawItem& item) {
    if (item.Surface->RenderQueue != Material::kDefaultQueue) return item.Surface->RenderQueue;
    return item.Surface->IsDecal ? kTransparentQueue - 1 : kTransparentQueue;
}

}  // namespace

void SceneCollector::BeginFrame() {
    _scratch.clear();
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->IsBatched()) renderer->AddDrawItems({}, _scratch);
    }
    _batches.Update(_scratch);
}

const ViewItems& SceneCollector::Collect(const Viewpoint& view) {
    _scratch.clear();
    for (const DrawItem& chunk : _batches.Chunks()) {
        if (view.Shows(chunk.Layer) && view.Culling.Touches(chunk.Reach)) _scratch.push_back(chunk);
    }
    const size_t chunks = _scratch.size();  // merged already, and too large to move again each frame
    for (LodGroup* group : LodGroup::All()) group->SelectFor(view);
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->IsBatched() || !renderer->IsShownIn(view)) continue;
        if (view.Culling.Touches(renderer->WorldBounds())) renderer->AddDrawItems(view, _scratch);
    }
    if (Graphics::Current().RenderPipeline->DynamicBatching) _moving.Merge(_scratch, chunks);

    _items.Opaque.clear();
    _items.Transparent.clear();
    for (const DrawItem& item : _scratch) {
        (item.Surface->IsTransparent() ? _items.Transparent : _items.Opaque).push_back(item);
    }
    Sort(view);
    return _items;
}

void SceneCollector::Sort(const Viewpoint& view) {
    const auto distance = [&](const DrawItem& item) { return glm::distance(item.Reach.Center, view.Position); };
    // By the far end, so that the ground comes after what stands on it.
    const auto farEnd = [&](const DrawItem& item) { return distance(item) + glm::length(item.Reach.Extents); };
    // Ground centred 10 m away with extents of length 50 sorts at 60, behind a crate at 12 + 1 =
    // 13.
    std::stable_sort(_items.Opaque.begin(), _items.Opaque.end(),
                     [&](const DrawItem& a, const DrawItem& b) { return farEnd(a) < farEnd(b); });
    std::stable_sort(_items.Transparent.begin(), _items.Transparent.end(), [&](const DrawItem& a, const DrawItem& b) {
        // The distance is negated to put far items first within a queue: (3000, -20) comes before
        // (3000, -5).
        return std::pair(QueueOf(a), -distance(a)) < std::pair(QueueOf(b), -distance(b));
    });
}

std::vector<DrawItem> SceneCollector::StaticCasters() const {
    std::vector<DrawItem> casters(_batches.Chunks().begin(), _batches.Chunks().end());
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->IsStatic && !renderer->IsBatched()) renderer->AddDrawItems({}, casters);
    }
    std::erase_if(casters, std::not_fn(IsCaster));
    return casters;
}

std::vector<DrawItem> SceneCollector::AllCasters(const Viewpoint& view) const {
    std::vector<DrawItem> casters(_batches.Chunks().begin(), _batches.Chunks().end());
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->CastShadows && !renderer->IsBatched() && renderer->IsShownIn(view)) {
            renderer->AddDrawItems(view, casters);
        }
    }
    // The frustum is left out on purpose, since a thing out of sight can still throw its shadow
    // into view. The chunks were taken whatever their layer, so the layer is tested here.
    std::erase_if(casters, [&](const DrawItem& item) { return !IsCaster(item) || !view.Shows(item.Layer); });
    return casters;
}

}  // namespace engine
