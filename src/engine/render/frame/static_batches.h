#pragma once

#include "engine/render/frame/draw_item.h"

namespace engine {

/// Unmoving geometry, merged by material and cut into compact chunks: a wide view then takes few draw calls, and a
/// narrow one through a scope few triangles.
class StaticBatches {
public:
    /// Merges `items` anew, unless they are the same as last time.
    void Update(std::span<const DrawItem> items);

    std::span<const DrawItem> Chunks() const { return _chunks; }
    /// Counts the merges.
    uint32_t Version() const { return _version; }

private:
    void Merge(std::span<const DrawItem* const> alike);

    std::vector<DrawItem> _sources;
    std::vector<uint32_t> _meshVersions;  // by source
    std::vector<std::unique_ptr<Mesh>> _meshes;
    std::vector<DrawItem> _chunks;
    uint32_t _version = 0;
};

}  // namespace engine
