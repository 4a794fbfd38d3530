#pragma once

#include <optional>
#include <vector>

#include "core/layer.h"

namespace engine {
class Object;
}

namespace core {

/// A content asset that can name further assets for the bundle builder to pack beside it.
class IDynamicSource {
public:
    virtual ~IDynamicSource() = default;

    /// None when the asset names nothing beyond its own references.
    virtual std::optional<std::vector<const engine::Object*>> CollectAssets() const = 0;
};

}  // namespace core
