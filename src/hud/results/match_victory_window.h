#pragma once

#include "framework/audio/audio_item.h"
#include "hud/layer.h"
#include "ui/windows/ui_window.h"

namespace engine {
class Image;
}

namespace hud {

/// The banner that says who has won, over the battle in slow motion. It closes by itself.
class MatchVictoryWindow final : public SimpleOpenUIWindow<MatchVictoryWindow> {
public:
    static void Describe(TypeBuilder<MatchVictoryWindow>& type);

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;

    float TimeScale = 0.3f;  // while it waits for the results

private:
    Task<> BattleSummaryLogicWait();
    Task<> BattleSummaryLogicWin();

    // Real seconds
    float _winAnimWait = 3.5f;
    float _looseAnimWait = 3;
    float _winTimelineLength = 1.5f;  // game seconds that pass meanwhile
    Handle<Image> _back;
    AudioItem _onWin, _onDefeat;

    std::string _verdict;  // empty while undecided
    float _savedTimeScale = 1;
};

}  // namespace hud
