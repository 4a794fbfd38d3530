#pragma once

#include "gamedata/records/stats_store.h"
#include "hud/layer.h"
#include "ui/binding/delta_prop.h"

namespace hud {

/// A bar of points within one level or rank, which a gain may fill several times over.
class LadderBar {
public:
    using PointsOfStep = int (*)(int step);

    static LadderBar Experience(const StatsStore& stats);
    static LadderBar Glory(const StatsStore& stats);

    LadderBar() = default;
    LadderBar(PointsOfStep pointsOf, int step, int points);

    const DeltaProp& Shown() const { return _shown; }
    int Step() const { return _step; }

    /// Fills it as far as this step goes.
    void Gain(int points);
    /// Never at the top of the ladder, where the bar stays full.
    bool CanStep() const { return _span > 0 && _total >= _span; }
    bool Overflows() const { return _span > 0 && _total > _span; }
    /// Starts the next step with what is left, shown within the new span unless not `limited`.
    void TakeStep(bool limited = true);

private:
    void Enter(int step, int from);

    PointsOfStep _pointsOf = nullptr;
    int _step = 0;
    int _span = 0;
    int _total = 0;  // from the start of this step
    DeltaProp _shown;
};

}  // namespace hud
