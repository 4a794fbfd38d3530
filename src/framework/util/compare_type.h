#pragma once

#include "framework/layer.h"

namespace framework {

enum class ECompareType : int32_t { Equal, NotEqual, MoreThan, LessThan, EqualAndMore, EqualAndLess };

/// Whether `compareValue` stands to `controlValue` as a comparison chosen in data says.
struct ECompareTypeExtensions {
    static bool Compare(ECompareType type, int compareValue, int controlValue);
    /// Equality has a tolerance of 0.00001.
    static bool Compare(ECompareType type, float compareValue, float controlValue);
};

}  // namespace framework
