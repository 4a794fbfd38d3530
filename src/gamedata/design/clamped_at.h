#pragma once

#include "framework/util/math_utils.h"
#include "gamedata/layer.h"

namespace gamedata {

/// The row of a design table that is nearest to `index`. Throws for an empty table.
template <class Table>
const auto& ClampedAt(const Table& table, int64_t index) {
    return table[static_cast<size_t>(MathUtils::Clamp(index, 0, std::ssize(table) - 1))];
}

}  // namespace gamedata
