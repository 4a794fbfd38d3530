// The battles window's paid start of an arena match.

#include "engine/frame/time.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/match_selection/battles_window.h"
#include "lobby_ui/match_selection/briefing_window.h"
#include "lobby_ui/popups/ads_window.h"
#include "lobby_ui/popups/choice_variants.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_group.h"
#include "services/analytics/analytics.h"

namespace lobby_ui {

void BattlesWindow::Arena_Play(Object& cardPart) {
    // A second tap while an attempt pays or waits paid a second ticket for the one start.
    if (_isArenaPaying || _arena_RequestCancelWait) return;
    Spawn(Arena_PlayAsync(cardPart.GetInParent<MatchSettingViewModel>()->MatchId(), false));
}

// Runs one attempt and, while the match maker still prepares the match, spawns the next with payed
// set, so that one ticket covers the whole chain of attempts.
Task<> BattlesWindow::Arena_PlayAsync(EntityType matchId, bool payed) {
    if (!payed) {
        _isArenaPaying = true;
        const EMessageStatus payment = (co_await Game::ProfileApi().TryBuyMatchEnter(matchId)).Status;
        _isArenaPaying = false;
        // Only a lack of tickets stops the start: any other refusal of the payment is the service's to answer for.
        if (payment == EMessageStatus::Locked) co_return OfferTickets();
    }
    // Each attempt has a flag of its own, shared with the cancel callback. A cancelled attempt
    // still sleeping in its delay finds its flag set and ends, even when a new attempt has since
    // begun.
    const auto cancelRequested = std::make_shared<bool>(false);
    // Set with no await since _isArenaPaying was cleared, so the guard in Arena_Play has no gap
    // between paying and waiting.
    _arena_RequestCancelWait = [cancelRequested] { *cancelRequested = true; };

    MetaGameView& lobby = MetaGameView::Current();
    if (co_await lobby.StartMatchAsync(PlayerPublicId(), matchId, EPrivateMode::Public)) {
        _arena_RequestCancelWait = {};
        _arena_StartWaitTime.reset();
        lobby.Back();
        co_return;
    }
    const uint8_t prepareTime = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
    if (prepareTime == 0) {
        _arena_RequestCancelWait = {};
        // With no retry to come, a wait left on show would count for good.
        co_return SetArenaWait({});
    }
    // A retry keeps the time of the first wait, so the seconds shown run on over the attempts
    // instead of starting again at each.
    SetArenaWait(_arena_StartWaitTime.value_or(Time::UnscaledNow()));
    co_await Delay(SecondsUntilRetry(prepareTime));
    if (!*cancelRequested) Spawn(Arena_PlayAsync(matchId, true));
}

void BattlesWindow::Arena_CancelWait() {
    SetArenaWait({});
    // Emptied before the call, which also lets Arena_Play accept a tap again.
    if (const auto cancel = std::exchange(_arena_RequestCancelWait, {})) cancel();
}

void BattlesWindow::SetArenaWait(std::optional<float> since) {
    _arena_StartWaitTime = since;
    RebindProperty({"IsWaitingArenaStart", "WaitingArenaSeconds"});
}

int BattlesWindow::WaitingArenaSeconds() const {
    // The added 1 makes the count start at 1: 0.4 seconds into the wait give 1, and 2.7 seconds
    // give 3. Zero stands for no wait.
    return _arena_StartWaitTime ? Truncate(Time::UnscaledNow() - *_arena_StartWaitTime + 1) : 0;
}

void BattlesWindow::OfferTickets() {
    const auto watchAdvert = [this](ChoosePopupView&) { Spawn(ShowRestoreTicketsAd()); };
    const auto openShop = [](ChoosePopupView&) { MetaGameView::Current().ShopWindow().Open(EShopGroup::Consumables); };
    MetaGameView::Current().NotEnoughMoneyPopup().Open(
        EResource::PvpTickets, {.OnLeftChoiceClick = {this, watchAdvert}, .OnRightChoiceClick = openShop});
}

Task<> BattlesWindow::ShowRestoreTicketsAd() {
    const ResultWindowHandle<AdsShowResult> advert =
        MetaGameView::Current().AdsWindow().ShowAd(Game::Ads_ArenaTicketsRestore);
    // The cast goes by number, so both enums must keep the same values for the same outcomes.
    const auto result = static_cast<Analytics::EAdsState>(co_await advert.WaitResult());
    if (result == Analytics::EAdsState::Finished && (co_await Game::ProfileApi().RestoreTickets()).IsOk()) {
        RebindProperty({"Tickets", "Variants"});
    }
    // Reports how the advert ended, whether or not the tickets were then restored.
    AnalyticsShowAds(result);
}

void BattlesWindow::AnalyticsShowAds(Analytics::EAdsState showResult) {
    Analytics::Ad::Ads(Guid::NewGuid(), {}, 0, 0, Analytics::Ad::EAdsPlacement::RefillPvp, showResult);
}

}  // namespace lobby_ui
