/*
 * Evaluates a comparison that is picked at run time. Integers go straight to the exact switch,
 * while floats have equality and inequality decided by distance first and reach the switch only
 * for the ordered comparisons.
 */
#include "framework/util/compare_type.h"

#include <cmath>

namespace framework {
namespace {

constexpr float kCompareTolerance = 1e-5f;

bool CompareExactly(ECompareType type, auto value, auto control) {
    switch (type) {
        case ECompareType::Equal: return value == control;
        case ECompareType::NotEqual: return value != control;
        case ECompareType::MoreThan: return value > control;
        case ECompareType::LessThan: return value < control;
        case ECompareType::EqualAndMore: return value >= control;
        case ECompareType::EqualAndLess: return value <= control;
    }
    // Reached only by a value outside the six enumerators, which matches nothing.
    return false;
}

}  // namespace

bool ECompareTypeExtensions::Compare(ECompareType type, int compareValue, int controlValue) {
    return CompareExactly(type, compareValue, controlValue);
}

bool ECompareTypeExtensions::Compare(ECompareType type, float compareValue, float controlValue) {
    const float distance = std::abs(compareValue - controlValue);
    if (type == ECompareType::Equal) return distance < kCompareTolerance;
    if (type == ECompareType::NotEqual) return distance > kCompareTolerance;
    // No tolerance here: 1.000001 against 1 is Equal and also MoreThan.
    return CompareExactly(type, compareValue, controlValue);
}

}  // namespace framework
