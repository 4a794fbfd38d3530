#include "hud/results/match_victory_window.h"

#include <stdexcept>

#include "battle_protocol/client/battle_client_distributor.h"
#include "engine/animation/timeline_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/frame/time.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "hud/results/match_outcome.h"
#include "net/game/game.h"

namespace hud {
namespace {

// Real seconds
constexpr float kSlowDown = 0.2f;
constexpr float kVerdictPatience = 3;
constexpr float kBackdropFade = 0.5f;
constexpr float kBackdropStay = 2;

constexpr float kBackdropAlpha = 0.95f;

constexpr float kSlowestWait = 0.1f;  // of the game's speed; any slower and the last shots seem to stop

}  // namespace

void MatchVictoryWindow::Describe(TypeBuilder<MatchVictoryWindow>& type) {
    using Self = MatchVictoryWindow;
    type.Base<UIWindow>()
        .Field("TimeScale", &Self::TimeScale)
        .With(RangeAttribute(kSlowestWait, 1))
        .Field("_winAnimWait", &Self::_winAnimWait)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_looseAnimWait", &Self::_looseAnimWait)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_winTimeline", &Self::_winTimeline)
        .Field("_back", &Self::_back)
        .Bindable("WinState", &Self::WinState)
        .Bindable("ContentAlpha", &Self::_contentAlpha)
        .Bindable("BlackoutAlpha", &Self::_blackoutAlpha);
}

void MatchVictoryWindow::Show(bool fromHistory) {
    UIWindow::Show(fromHistory);
    _contentAlpha = _blackoutAlpha = 0;
    // At least 1: shown during a kill's slow motion, the window would otherwise give the battle that slow motion back.
    _savedTimeScale = TimeScaleToRestore();
    _back->SetColor(Color::Clear());
    _winState = kUndecided;
    RebindProperty("WinState");
    StartRoutine(BattleSummaryLogicWait());
}

void MatchVictoryWindow::Hide(bool toHistory) {
    // The slow-down would otherwise go on setting the game's speed after it has been put back.
    Tween::KillOwnedBy(this);
    Time::SetScale(_savedTimeScale);
    UIWindow::Hide(toHistory);
}

Task<> MatchVictoryWindow::BattleSummaryLogicWait() {
    try {
        co_await Tween::To(this, Time::Scale(), TimeScale, kSlowDown, &Time::SetScale).SetUnscaled().Completion();
        if (co_await WaitUntilOrTimeout([] { return Game::BattleDistributor().BattleResults().has_value(); },
                                        kVerdictPatience)) {
            const EWinState verdict = Game::BattleDistributor().BattleResults()->WinState;
            _winState = static_cast<uint8_t>(verdict);
            RebindProperty("WinState");
            co_await (verdict == EWinState::Win ? BattleSummaryLogicWin() : BattleSummaryLogicLoose());
        }
        Close();
    } catch (const std::exception& error) {
        Debug::LogException(error);
        if (!dynamic_cast<const Cancelled*>(&error)) Close();
    }
}

Task<> MatchVictoryWindow::BattleSummaryLogicWin() {
    // The banner's timeline runs on game time: slowed so, it lasts as long as the banner does.
    Time::SetScale(_winTimeline->Duration() / _winAnimWait);
    Tween::To(this, 0.0f, kBackdropAlpha, kBackdropFade, [this](float alpha) { _back->SetColor({0, 0, 0, alpha}); })
        .SetEase(EEase::Linear)
        .SetUnscaled();
    co_await DelayUnscaled(kBackdropStay);
    _back->SetColor(Color::Clear());
    const float rest = _winAnimWait - kBackdropStay - kBackdropFade;
    if (rest < 0)
        throw std::out_of_range(Format("The win banner's wait of {0} s is shorter than the {1} s it needs",
                                       _winAnimWait, kBackdropStay + kBackdropFade));
    co_await DelayUnscaled(rest);
}

Task<> MatchVictoryWindow::BattleSummaryLogicLoose() {
    co_await DelayUnscaled(_looseAnimWait);
}

}  // namespace hud
