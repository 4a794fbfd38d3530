/*
 * Builds, describes and prints an integer range; parsed text goes through the same constructor as
 * code does, so both get its ordering rule.
 */
#include "framework/util/range_int.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace framework {

void RangeInt::Describe(TypeBuilder<RangeInt>& type) {
    type.Named("Quarn.Utils.RangeInt");
    // Older documents call the ends x and y.
    type.Field("_min", &RangeInt::_min)
        .FormerName("x")
        .Field("_max", &RangeInt::_max)
        .FormerName("y")
        .Parser([](std::string_view text) {
            const auto ends = ParseAs<Vec2i>(text);
            return RangeInt(ends.x, ends.y);
        });
}

// Reversed ends are logged, not swapped: (5, 2) becomes [2,2], collapsed onto the maximum.
RangeInt::RangeInt(int min, int max) : _min(std::min(min, max)), _max(max) {
    if (min > max) Debug::LogError("[RangeInt] - RangeInt: Incorrect Range min must be less then max");
}

std::string RangeInt::ToString() const {
    return Format("[{0},{1}]", _min, _max);
}

}  // namespace framework
