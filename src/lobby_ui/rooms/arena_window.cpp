/*
 * Searches for a random arena match while a strip of random match cards spins. StartFindMatch
 * spawns ReportSearch, which awaits FindMatch; that in turn spawns RebindCarousel beside itself
 * and finishes in AnnounceMatch. A single token from _cancelSearchMatch stops both the search and
 * the spin, while IsSearchMatch and IsMatchFound steer the loops and the bound view. Show has to
 * fill _carouselQueue before SetupCarousel runs, because the cards read it by index.
 */
#include "lobby_ui/rooms/arena_window.h"

#include "engine/animation/animation.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/match_cards/match_card_lite.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "net/manager/network_manager_settings.h"

namespace lobby_ui {
namespace {

// Must be no less than the number of cards in _carouselList: SetupCarousel reads the queue with
// at(), which throws past its end.
constexpr size_t kCarouselLength = 4;
constexpr std::string_view kCarouselClip = "CarouselAnimation";
constexpr float kLongestRetry = 5;
constexpr float kLocalSearchSeconds = 10;

const MatchInfo* AnyOf(const std::vector<const MatchInfo*>& matches) {
    // Null for an empty list; FindMatch relies on this to end when the player's level opens no
    // match.
    return matches.empty() ? nullptr : matches[Random::Range(0, static_cast<int>(matches.size()))];
}

const std::vector<const MatchInfo*>& ArenaMatches() {
    return Game::Info().Matches().MultiplayerGroup().GetMatches();
}

void ShowOnCard(MatchSettingViewModelLite& card, const MatchInfo& match) {
    card.Setup(match.Type(), {match.Type(), match.GetMatchSettingIndexForLevel(PlayerLevel()), EMapAppearance::Day}, 0,
               true);
}

std::string MinutesAndSeconds(float seconds) {
    return TimeSpan::FromSeconds(seconds).ToString("mm\\:ss");
}

}  // namespace

void ArenaWindow::Describe(TypeBuilder<ArenaWindow>& type) {
    using Self = ArenaWindow;
    type.Base<UIWindow>()
        .Field("_carouselList", &Self::_carouselList)
        .Field("_carouselAnim", &Self::_carouselAnim)
        .Field("_carousel", &Self::_carousel)
        .Field("_carouselStep", &Self::_carouselStep)
        .Field("_carouselShare", &Self::_carouselShare)
        .Field("_flashAnim", &Self::_flashAnim)
        .Field("_matchSettingViewModel", &Self::_matchSettingViewModel)
        .Field("_countDownTime", &Self::_countDownTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Bindable("IsSearchMatch", [](const Self& self) { return self.IsSearchMatch; })
        .Bindable("IsMatchFound", [](const Self& self) { return self.IsMatchFound; })
        .Bindable("SearchMatchTimer",
                  [](const Self& self) { return MinutesAndSeconds(Time::Now() - self._findMatchStartTime); })
        .Bindable("CountDownTimer",
                  [](const Self& self) {
                      // The added second makes the last one read 1 instead of 0. With a countdown
                      // of 3 and 2.5 s gone, 3 - 2.5 + 1 = 1.5, shown as 00:01.
                      return MinutesAndSeconds(self._countDownTime - (Time::Now() - self._countdownStartTime) + 1);
                  })
        .Bindable("Tickets", [](const Self&) { return int{Game::ProfileCache().Matches().PvpTickets_GetLeft()}; })
        .Bindable("TicketsCap", [](const Self&) { return int{Game::Info().Matches().PvpTicketsCap()}; })
        .Callable("StartFindMatch", &Self::StartFindMatch)
        .Callable("CancelSearchMatch", &Self::CancelSearchMatch)
        .Callable("OpenLeaderboard",
                  [](Self&) {
                      MetaGameView::Current().LeaderboardsWindow().Open(
                          Game::Info().Matches().MultiplayerGroup().Leaderboards());
                  })
        .Callable("OpenPrivateMatchPopup", [](Self&) { MetaGameView::Current().OpenPrivateMatchPopup(); });
}

void ArenaWindow::Show(bool fromHistory) {
    Debug::Log("[ArenaWindow] - Show: ");
    // CancelSearchMatch leaves both flags set once a match is found, so they are cleared here for
    // the next opening.
    IsSearchMatch = IsMatchFound = false;
    while (_carouselQueue.size() < kCarouselLength) _carouselQueue.push_back(AnyOf(ArenaMatches()));
    SetupCarousel();
    UIWindow::Show(fromHistory);
}

void ArenaWindow::Hide(bool toHistory) {
    // Does nothing once a match is found, so hiding the window then leaves the start of the battle
    // running.
    CancelSearchMatch();
    UIWindow::Hide(toHistory);
}

void ArenaWindow::Update() {
    if (IsOffline() && IsOpened()) Close();
}

void ArenaWindow::LateUpdate() {
    // The clip animates the share, and this turns it into an offset: a step of 200 px and a share
    // of 0.25 put the strip at x = -50.
    RectTransform::Of(*_carousel).SetAnchoredPosition({-_carouselShare * _carouselStep, 0});
}

void ArenaWindow::StartFindMatch() {
    // A second search while one runs put the first beyond Cancel's reach: its battle started after a cancel.
    if (!IsSearchMatch) Spawn(ReportSearch(_cancelSearchMatch.Renew()));
}

// Nothing awaits this spawned task, so a cancel or an error has to be caught and logged here.
Task<> ArenaWindow::ReportSearch(CancellationToken token) {
    try {
        co_await FindMatch(token);
    } catch (const Cancelled&) {
        Debug::LogWarning("[ArenaWindow] - StartFindMatch: canceled");
    } catch (const std::exception& error) {
        Debug::LogError("[ArenaWindow] - StartFindMatch: {0}", error.what());
    }
}

void ArenaWindow::CancelSearchMatch() {
    if (IsMatchFound) return;
    _cancelSearchMatch.Cancel();
    // Cleared at once, not when the task ends, so that StartFindMatch accepts a new search
    // straight away.
    IsSearchMatch = false;
    SetupCarousel();
    RebindAll();
}

Task<> ArenaWindow::FindMatch(CancellationToken token) {
    // A copy, so the filter leaves the shared list whole; the carousel still draws from matches
    // above the player's level.
    std::vector<const MatchInfo*> open = ArenaMatches();
    std::erase_if(open, [](const MatchInfo* match) { return match->LevelLock() > PlayerLevel(); });
    const MatchInfo* match = AnyOf(open);
    if (!match) co_return;

    IsSearchMatch = true;
    _findMatchStartTime = Time::Now();
    // Needs IsSearchMatch to be true already, since the spin tests it before its first turn.
    Spawn(RebindCarousel(token));
    RebindAll();

    // Without an online match maker the search is a fixed wait. IsMatchFound is then set by hand,
    // which skips the loop below, and the start is spawned so that the announcement doesn't wait
    // for it.
    if (IsOffline() || NetworkManagerSettings::ConnectMode() == EConnectMode::LocalOnline) {
        co_await Delay(kLocalSearchSeconds, token);
        IsMatchFound = true;
        Spawn(MetaGameView::Current().StartMatchAsync(PlayerPublicId(), match->Type(), EPrivateMode::Public,
                                                      _countDownTime, token));
    }
    while (!IsMatchFound) {
        IsMatchFound = co_await MetaGameView::Current().StartMatchAsync(PlayerPublicId(), match->Type(),
                                                                        EPrivateMode::Public, _countDownTime, token);
        if (IsMatchFound) break;
        const float prepareTime = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
        // The wait follows the reply but is capped by kLongestRetry: 12 becomes 5 seconds, 2 stays
        // 2, and 0 waits a single frame.
        if (prepareTime > 0)
            co_await Delay(std::min(prepareTime, kLongestRetry), token);
        else
            co_await NextFrame(token);  // a refusal that comes at once must not spin within the frame
    }
    AnnounceMatch(*match);
}

void ArenaWindow::AnnounceMatch(const MatchInfo& match) {
    IsMatchFound = true;
    // Set before RebindAll, because CountDownTimer is computed from it.
    _countdownStartTime = Time::Now();
    _flashAnim->Play();
    ShowOnCard(*_matchSettingViewModel, match);
    RebindAll();
}

void ArenaWindow::SetupCarousel() {
    for (size_t i = _carouselList.size(); i-- > 0;) ShowOnCard(*_carouselList[i], *_carouselQueue.at(i));
    // Its first frame, standing still.
    _carouselAnim->Rewind(kCarouselClip);
    _carouselAnim->Stop();
    // Moves the strip now instead of at the next frame's LateUpdate.
    LateUpdate();
}

// Each turn slides the strip by one card, then shifts the queue to match. With A B C D queued, the
// slide ends on B; the queue becomes B C D E, and the next SetupCarousel shows B at offset zero,
// so the jump back isn't seen.
Task<> ArenaWindow::RebindCarousel(CancellationToken token) {
    while (IsSearchMatch && Owner().ActiveInHierarchy() && !_carouselAnim->IsPlaying(kCarouselClip)) {
        SetupCarousel();
        _carouselAnim->Play(kCarouselClip);
        const float length = _carouselAnim->Length(kCarouselClip);
        // A cancel ends the wait, and the spin with it, without an error.
        if (length > 0) {
            const float end = Time::Now() + length;
            co_await WaitWhile([&] { return !token.IsCancelled() && Time::Now() < end; });
        } else {
            // A clip without length still gives up the frame, or the loop would never let go of
            // it.
            co_await NextFrame();
        }
        _carouselAnim->Stop();
        // Tested apart from the loop's condition: a new search may have set IsSearchMatch again,
        // and the old spin must not carry on beside the new one.
        if (token.IsCancelled()) co_return;
        _carouselQueue.pop_front();
        _carouselQueue.push_back(AnyOf(ArenaMatches()));
    }
}

}  // namespace lobby_ui
