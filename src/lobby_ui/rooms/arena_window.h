#pragma once

#include <deque>

#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace engine {
class Animation;
}  // namespace engine
namespace gamedata {
class MatchInfo;
}

namespace lobby_ui {

class MatchSettingViewModelLite;

/// The search for a random arena match, under a spinning carousel. It closes when the game goes offline.
class ArenaWindow final : public SimpleOpenUIWindow<ArenaWindow> {
public:
    static void Describe(TypeBuilder<ArenaWindow>& type);

    void StartFindMatch();
    /// Too late once a match is found.
    void CancelSearchMatch();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void Update() override;
    void LateUpdate() override;

    bool IsSearchMatch = false;
    bool IsMatchFound = false;

private:
    /// The search, with its end logged when it is cancelled or fails.
    Task<> ReportSearch(CancellationToken token);
    Task<> FindMatch(CancellationToken token);
    void AnnounceMatch(const MatchInfo& match);
    void SetupCarousel();
    Task<> RebindCarousel(CancellationToken token);

    std::vector<Handle<MatchSettingViewModelLite>> _carouselList;
    Handle<Animation> _carouselAnim;  // drives _carouselShare through one spin
    Handle<Object> _carousel;         // slides by one card in each spin
    float _carouselStep = 0;          // px
    float _carouselShare = 0;         // of one step, slid so far
    Handle<Animation> _flashAnim;     // played once a match is found
    Handle<MatchSettingViewModelLite> _matchSettingViewModel;
    float _countDownTime = 3;

    std::deque<const MatchInfo*> _carouselQueue;
    float _findMatchStartTime = 0;
    float _countdownStartTime = 0;
    CancellationSource _cancelSearchMatch;
};

}  // namespace lobby_ui
