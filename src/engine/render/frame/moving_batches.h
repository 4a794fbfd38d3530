#pragma once

#include "engine/render/frame/draw_item.h"

namespace engine {

/// Small moving meshes of one look, merged anew for each picture: the rifles and hats of a crowd then cost a few draw
/// calls instead of one for each part. Vertices are moved into the world on the processor.
class MovingBatches {
public:
    /// Replaces the opaque items from `first` on that can share a call with one item for each look. The merged items
    /// are good until the next call.
    void Merge(std::vector<DrawItem>& items, size_t first = 0);

private:
    Mesh& NextMesh();

    std::vector<std::unique_ptr<Mesh>> _meshes;  // reused from picture to picture
    size_t _used = 0;
};

}  // namespace engine
