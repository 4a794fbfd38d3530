#pragma once

#include "hud/layer.h"
#include "ui/windows/ui_window.h"

namespace engine {
class Image;
class TimelinePlayer;
}  // namespace engine

namespace hud {

/// The banner that says who has won, over the battle in slow motion. It closes by itself.
class MatchVictoryWindow final : public SimpleOpenUIWindow<MatchVictoryWindow> {
public:
    static void Describe(TypeBuilder<MatchVictoryWindow>& type);

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;

    /// What `WinState` reads until the results have come.
    static constexpr uint8_t kUndecided = 255;

    float TimeScale = 0.3f;  // while it waits for the results
    int WinState() const { return _winState; }

private:
    Task<> BattleSummaryLogicWait();
    Task<> BattleSummaryLogicWin();
    Task<> BattleSummaryLogicLoose();

    // Real seconds
    float _winAnimWait = 3.5f;
    float _looseAnimWait = 3;
    Handle<TimelinePlayer> _winTimeline;  // only its length is read
    Handle<Image> _back;

    uint8_t _winState = kUndecided;  // an EWinState once the results have come
    float _savedTimeScale = 1;
    float _contentAlpha = 0, _blackoutAlpha = 0;
};

}  // namespace hud
