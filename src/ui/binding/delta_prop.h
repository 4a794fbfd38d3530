#pragma once

#include "ui/layer.h"

namespace ui {

/// A value with a pending change, for a bar that shows both.
struct DeltaProp {
    DeltaProp() = default;
    DeltaProp(float currentVal, float newVal, bool revertDeltas = false)
        : CurValue(currentVal), Delta(newVal - currentVal), RevertDeltas(revertDeltas) {}

    float NewValue() const { return CurValue + Delta; }
    void SetNewValue(float value) { Delta = value - CurValue; }

    float CurValue = 0;
    float GlobalMaximum = 0;  // the end of the scale; 0 leaves the bar's own
    float Delta = 0;
    float MaxValue = 0;         // the most that this item can reach
    bool RevertDeltas = false;  // show the change from the new value back to the current one
};

}  // namespace ui
