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
    if (!_arenaAttempt.IsDone() && !_arenaCancel.IsCancelled()) return;
    _arenaAttempt = Arena_PlayAsync(cardPart.GetInParent<MatchSettingViewModel>()->MatchId(), _arenaCancel.Renew());
    _arenaAttempt.LogErrors();
}

Task<> BattlesWindow::Arena_PlayAsync(EntityType matchId, CancellationToken token) {
    // Only a lack of tickets stops the start: any other refusal of the payment is the service's to answer for.
    if ((co_await Game::ProfileApi().TryBuyMatchEnter(matchId)).Status == EMessageStatus::Locked)
        co_return OfferTickets();

    MetaGameView& lobby = MetaGameView::Current();
    while (!co_await lobby.StartMatchAsync(PlayerPublicId(), matchId, EPrivateMode::Public)) {
        const uint8_t prepareTime = Game::MatchMakerCache().LastBattleDataReceived().PrepareTime;
        if (prepareTime == 0 || token.IsCancelled()) co_return SetArenaWait({});
        SetArenaWait(_arena_StartWaitTime.value_or(Time::UnscaledNow()));
        co_await Delay(SecondsUntilRetry(prepareTime), token);
    }
    SetArenaWait({});
    lobby.Back();
}

void BattlesWindow::Arena_CancelWait() {
    _arenaCancel.Cancel();
    SetArenaWait({});
}

void BattlesWindow::SetArenaWait(std::optional<float> since) {
    _arena_StartWaitTime = since;
    RebindProperty({"IsWaitingArenaStart", "WaitingArenaSeconds"});
}

int BattlesWindow::WaitingArenaSeconds() const {
    return _arena_StartWaitTime ? Truncate(Time::UnscaledNow() - *_arena_StartWaitTime + 1) : 0;
}

void BattlesWindow::OfferTickets() {
    const auto watchAdvert = [this](ChoosePopupView&) { Spawn(ShowRestoreTicketsAd()); };
    const auto openShop = [](ChoosePopupView&) { MetaGameView::Current().ShopWindow().Open(EShopGroup::Consumables); };
    MetaGameView::Current().NotEnoughMoneyPopup().Open(
        EResource::PvpTickets, {.OnLeftChoiceClick = {this, watchAdvert}, .OnRightChoiceClick = openShop});
}

Task<> BattlesWindow::ShowRestoreTicketsAd() {
    const ResultWindowHandle<AdsShowResult> advert{
        MetaGameView::Current().AdsWindow().Open(Game::Ads_ArenaTicketsRestore)};
    const auto result = static_cast<Analytics::EAdsState>(co_await advert.WaitResult());
    if (result == Analytics::EAdsState::Finished && (co_await Game::ProfileApi().RestoreTickets()).IsOk()) {
        RebindProperty({"Tickets", "Variants"});
    }
    AnalyticsShowAds(result);
}

void BattlesWindow::AnalyticsShowAds(Analytics::EAdsState showResult) {
    Analytics::Ad::Ads(Guid::NewGuid(), {}, 0, 0, Analytics::Ad::EAdsPlacement::RefillPvp, showResult);
}

}  // namespace lobby_ui
