/*
 * Shows the chosen match, the player's weapon and the reward tabs, and turns Play into attempts to
 * start the match. Show reads the request out of the history data and resets the state of the
 * visit before anything is bound. Update watches the auto play deadline and calls Play once it has
 * passed. Play spawns AttemptToPlay, which after a wait calls Play again, so the retries form a
 * loop that ends on a start, on a prepare time of zero or on CancelWait. The time of the first
 * wait outlasts the single attempts, so the counter runs through all of them.
 */
#include "lobby_ui/match_selection/briefing_window.h"

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/weapons/weapon_view_model.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "lobby_ui/widgets/look_around.h"

namespace lobby_ui {

float SecondsUntilRetry(uint8_t prepareTime) {
    constexpr int kLongestFullWait = 16;
    constexpr float kShortenedWait = 15, kMargin = 0.1f;
    // Waits of up to 16 seconds are kept whole, with a margin that puts the retry just after their
    // end: 10 gives 10.1 and 16 gives 16.1, while 17 or 200 gives 15.
    return prepareTime > kLongestFullWait ? kShortenedWait : prepareTime + kMargin;
}

// RebindProperty finds a property by the names registered here, so renaming one means changing the
// calls below as well.
void BriefingWindow::Describe(TypeBuilder<BriefingWindow>& type) {
    type.Base<UIWindow>()
        .Field("_weaponViewModel", &BriefingWindow::_weaponViewModel)
        .Field("_matchViewModel", &BriefingWindow::_matchViewModel)
        .Field("_boardViewModel", &BriefingWindow::_boardViewModel)
        .Field("_lobbyLookAround", &BriefingWindow::_lobbyLookAround)
        .Field("_secondsForAutoPlay", &BriefingWindow::_secondsForAutoPlay)
        .With(UnitsAttribute(UnitKind::sec))
        .Bindable("Consumables_MedKit", &BriefingWindow::Consumables_MedKit)
        .Bindable("Consumables_Ammo", &BriefingWindow::Consumables_Ammo)
        .Bindable("Consumables_Drone", &BriefingWindow::Consumables_Drone)
        .Bindable("XpCoinMultiplier", &BriefingWindow::XpCoinMultiplier)
        .Bindable("IsArenaAndOffline", &BriefingWindow::IsArenaAndOffline)
        .Bindable("RewardView", &BriefingWindow::RewardView, &BriefingWindow::SelectRewardView)
        .Bindable("HaveBoardReward", [](const BriefingWindow&) { return false; })
        .Bindable("AutoPlayActive", &BriefingWindow::AutoPlayActive)
        .Bindable("AutoPlaySecondsLeft", &BriefingWindow::AutoPlaySecondsLeft)
        .Bindable("IsWaitingArenaStart", &BriefingWindow::IsWaitingArenaStart)
        .Bindable("WaitingArenaSeconds", &BriefingWindow::WaitingArenaSeconds)
        .Callable("SelectRewardView", &BriefingWindow::SelectRewardView)
        .Callable("Play", &BriefingWindow::Play)
        .Callable("DisableAutoPlay", &BriefingWindow::DisableAutoPlay)
        .Callable("CancelWait", &BriefingWindow::CancelWait)
        .Callable("OpenWeaponUpgrade", &BriefingWindow::OpenWeaponUpgrade)
        .Callable("OpenArsenal", &BriefingWindow::OpenArsenal)
        .Callable("OpenArmorUpgrade", &BriefingWindow::OpenArmorUpgrade)
        .Callable("OpenSkinsWindow", &BriefingWindow::OpenSkinsWindow)
        .Callable("OpenBordWindow", &BriefingWindow::OpenBordWindow);
}

void BriefingWindow::Show(bool fromHistory) {
    // A reference into the shared request, not a copy: what is changed through it stays changed in
    // the history entry.
    HistoryDataClass& request = *HistoryData().As<std::shared_ptr<HistoryDataClass>>();
    // Coming back through the history keeps the tab that the player had picked.
    if (!fromHistory) _rewardView = 0;
    // A play attempt that waits runs on: it retries once more, and only its next attempt can be cancelled.
    RequestCancelWait = nullptr;
    _arenaStartWaitTime.reset();
    _matchId = request.MatchId;
    // The exchange clears the flag in the stored request, so a return to this entry does not start
    // the countdown again. Infinity stands for no auto play, as Update can never get past it.
    _timeWhenAutoPlay = std::exchange(request.AutoPlay, false) ? Time::Now() + _secondsForAutoPlay : kInfinity;
    // A match that hands everybody one rifle is played with it, so the briefing shows and opens that rifle.
    _weaponItem = RifleFor(_matchId.RequiredInfo<MatchInfo>());
    MetaGameView::Current().ShowHero(MetaGameView::ECameraState::BriefWindow, *_lobbyLookAround, _weaponItem);
    MakeBindUnready();
    UIWindow::Show(fromHistory);
    WindowRebindAll();
}

void BriefingWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    MetaGameView::Current().HideHero();
}

void BriefingWindow::MakeBindReadyAndRebindAll() {
    // Read again, so that an upgrade made in the arsenal shows on return.
    if (!HandsOutARifle(_matchId.RequiredInfo<MatchInfo>()))
        _weaponItem = Game::ProfileCache().Arsenal().GetWeaponItem(_weaponItem.Index());
    if (_weaponViewModel) _weaponViewModel->SetItem(_weaponItem, false, WeaponViewModel::kStoredUseCount);
    _matchViewModel->Setup(_matchId);
    // Comes last, so that the view models are already filled when the window's properties are
    // rebound.
    UIWindow::MakeBindReadyAndRebindAll();
}

// Only the first board is shown. Without a board or a view model, nothing is set up.
void BriefingWindow::UpdateBoard() {
    const auto& boards = _matchViewModel->Match().Rewards().Boards;
    if (_boardViewModel && !boards.empty()) _boardViewModel->Setup(*boards.front());
}

void BriefingWindow::Update() {
    if (Time::Now() <= _timeWhenAutoPlay) return;
    // The deadline goes back to infinity before Play, or every later frame would start another
    // attempt.
    DisableAutoPlay();
    Play();
}

int BriefingWindow::Consumables_MedKit() const {
    return Game::ProfileCache().Resources().ConsumableMedKit();
}

int BriefingWindow::Consumables_Ammo() const {
    return Game::ProfileCache().Resources().ConsumableAmmoKit();
}

int BriefingWindow::Consumables_Drone() const {
    return Game::ProfileCache().Resources().ConsumableDrone();
}

float BriefingWindow::XpCoinMultiplier() const {
    constexpr std::array kByIntensity{1.0f, 1.5f, 2.0f};
    // The intensity is the index: 0 gives 1.0, 1 gives 1.5 and 2 gives 2.0. A value beyond the
    // table makes at() throw, so a new intensity needs an entry here.
    return kByIntensity.at(static_cast<size_t>(_matchViewModel->Match().Intencity()));
}

bool BriefingWindow::IsArenaAndOffline() const {
    return _matchId.IsSubCategory(EMatchGroup::Arena) && IsOffline();
}

// Reached both as the setter of the RewardView property and as a callable. The board is filled
// only when its tab is chosen.
void BriefingWindow::SelectRewardView(int view) {
    _rewardView = view;
    RebindProperty("RewardView");
    if (view == 1) UpdateBoard();
}

int BriefingWindow::AutoPlaySecondsLeft() const {
    // Adding one after truncation keeps the count from reading 0 before the deadline: 4.3 seconds
    // left read 5, and 0.2 read 1. The check also keeps infinity from being turned into an int.
    return AutoPlayActive() ? Truncate(_timeWhenAutoPlay - Time::Now()) + 1 : 0;
}

void BriefingWindow::DisableAutoPlay() {
    _timeWhenAutoPlay = kInfinity;
    RebindProperty("AutoPlayActive");
}

int BriefingWindow::WaitingArenaSeconds() const {
    // Counts upwards from 1: 2.5 seconds after the first wait began, this reads 3.
    return _arenaStartWaitTime ? Truncate(Time::UnscaledNow() - *_arenaStartWaitTime + 1) : 0;
}

void BriefingWindow::CancelWait() {
    _arenaStartWaitTime.reset();
    // The callback is taken out before it is called, so a second cancel finds none. It stops the
    // coming retry, not a start request that is already on its way.
    if (const auto cancel = std::exchange(RequestCancelWait, nullptr)) cancel();
    RebindProperty({"IsWaitingArenaStart", "WaitingArenaSeconds"});
}

void BriefingWindow::Play() {
    Spawn(AttemptToPlay());
}

Task<> BriefingWindow::AttemptToPlay() {
    // Shared by this coroutine and the callback, so either may end before the other.
    const auto cancelled = std::make_shared<bool>(false);
    RequestCancelWait = [cancelled] { *cancelled = true; };
    const Handle<BriefingWindow> self = this;
    const bool started =
        co_await MetaGameView::Current().StartMatchAsync(PlayerPublicId(), _matchId, EPrivateMode::Public);
    // The window may be gone after the await, so the handle is tested before any member is
    // touched.
    if (!self) co_return;
    const uint8_t prepareTime = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
    // A failed start with a prepare time of zero has nothing to wait for, and is not retried.
    if (started || prepareTime == 0) {
        // A retry that fails ends the waiting counter too: it ran on over a start that had failed.
        _arenaStartWaitTime.reset();
        RebindProperty({"IsWaitingArenaStart", "WaitingArenaSeconds"});
        if (started) MetaGameView::Current().Back();
        co_return;
    }
    // Set by the first wait only. After one wait of 10.1 seconds the counter goes on from about 11
    // and does not fall back to 1.
    if (!_arenaStartWaitTime) _arenaStartWaitTime = Time::UnscaledNow();
    RebindProperty({"IsWaitingArenaStart", "WaitingArenaSeconds"});
    co_await Delay(SecondsUntilRetry(prepareTime));
    // The retry is a new attempt with a flag and a cancel callback of its own.
    if (!*cancelled) Play();
}

void BriefingWindow::OpenWeaponUpgrade() {
    MetaGameView::Current().ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{_weaponItem, false});
}

void BriefingWindow::OpenArsenal() {
    MetaGameView::Current().ArsenalWindow().Open(0);
}

void BriefingWindow::OpenArmorUpgrade() {
    MetaGameView::Current().ArmorWindow().Open();
}

void BriefingWindow::OpenSkinsWindow() {
    MetaGameView::Current().SkinsWindow().Open();
}

void BriefingWindow::OpenBordWindow() {
    const auto& boards = _matchViewModel->Match().Rewards().Boards;
    // Opens the same first board that UpdateBoard shows, and does nothing if there is none.
    if (!boards.empty()) MetaGameView::Current().LeaderboardsWindow().Open(boards.front());
}

}  // namespace lobby_ui
