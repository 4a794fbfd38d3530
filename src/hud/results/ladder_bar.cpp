/*
 * Tracks points within one step of a ladder, where a step's span is the difference between two
 * neighbouring thresholds. A caller uses Gain once, then TakeStep for as long as CanStep holds.
 */
#include "hud/results/ladder_bar.h"

#include "core/game/game.h"
#include "gamedata/design_data.h"

namespace hud {

LadderBar LadderBar::Experience(const StatsStore& stats) {
    return {[](int level) { return core::Game::Info().Levels().GetExperience(level); }, stats.Level(),
            static_cast<int>(stats.Xp())};
}

LadderBar LadderBar::Glory(const StatsStore& stats) {
    return {[](int rank) -> int { return core::Game::Info().Ranks().GetRankPoints(rank); }, stats.Rank(),
            static_cast<int>(stats.InternalGlory)};
}

LadderBar::LadderBar(PointsOfStep pointsOf, int step, int points)
    : _pointsOf(pointsOf), _total(points - pointsOf(step)) {
    Enter(step, _total);
}

void LadderBar::Gain(int points) {
    _total += points;
    if (_span > 0) _shown.SetNewValue(std::min(_total, _span));
}

// Call it only while CanStep holds. With steps at 100, 250 and 300 points, a start at 180 is 80 of
// 150; a gain of 200 makes 280, and the step leaves 130 for a span of 50.
void LadderBar::TakeStep(bool limited) {
    // The old span must come off before Enter replaces it.
    _total -= _span;
    Enter(_step + 1, 0);
    if (limited)
        Gain(0);
    else if (_span > 0)
        _shown.SetNewValue(_total);
}

void LadderBar::Enter(int step, int from) {
    _step = step;
    _span = _pointsOf(step + 1) - _pointsOf(step);
    // No span means the top of the ladder, drawn as a full bar of 1 out of 1.
    _shown = _span > 0 ? DeltaProp(from, from) : DeltaProp(1, 1);
    _shown.MaxValue = _shown.GlobalMaximum = std::max(_span, 1);
}

}  // namespace hud
