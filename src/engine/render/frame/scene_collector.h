#pragma once

#include "engine/render/frame/moving_batches.h"
#include "engine/render/frame/static_batches.h"
#include "engine/render/frame/viewpoint.h"

namespace engine {

/// What one camera draws, in order.
struct ViewItems {
    std::vector<DrawItem> Opaque;       // near to far, so that hidden pixels are never shaded
    std::vector<DrawItem> Transparent;  // by render queue, then far to near
};

/// Walks the enabled renderers and decides what is drawn. It needs no graphics device.
class SceneCollector {
public:
    /// Takes in the scene as it stands. Call it before the first camera of a frame.
    void BeginFrame();

    const ViewItems& Collect(const Viewpoint& view);

    std::vector<DrawItem> StaticCasters() const;
    /// The casters on the view's layers, static or not, also those outside it.
    std::vector<DrawItem> AllCasters(const Viewpoint& view) const;
    /// Changes whenever the static casters do.
    uint32_t StaticVersion() const { return _batches.Version(); }

private:
    void Sort(const Viewpoint& view);

    StaticBatches _batches;
    MovingBatches _moving;
    ViewItems _items;
    std::vector<DrawItem> _scratch;
};

}  // namespace engine
