#pragma once

#include "framework/layer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace framework {

/// A range of whole numbers. Only the constructor keeps the minimum from passing the maximum.
class RangeInt {
public:
    static void Describe(TypeBuilder<RangeInt>& type);

    RangeInt() = default;
    RangeInt(int min, int max);

    int Min() const { return _min; }
    int Max() const { return _max; }
    void SetMin(int min) { _min = min; }
    void SetMax(int max) { _max = max; }

    bool IsZero() const { return _min == 0 && _max == 0; }
    /// Each end is halved on its own, so (1, 1) gives 0.
    int Average() const { return _min / 2 + _max / 2; }
    bool ContainsInclusive(int value) const { return _min <= value && value <= _max; }
    bool ContainsExclusive(int value) const { return _min <= value && value < _max; }

    std::string ToString() const;
    bool operator==(const RangeInt&) const = default;

private:
    int32_t _min = 0;
    int32_t _max = 0;
};

}  // namespace framework
