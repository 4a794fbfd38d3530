// The popups that greet the player on arrival in the lobby, and the rating question.

#include <nlohmann/json.hpp>

#include "battle_protocol/client/battle_client_distributor.h"
#include "engine/platform/prefs.h"
#include "gamedata/design_data.h"
#include "lobby_ui/feedback/outside_pages.h"
#include "lobby_ui/feedback/rate_us_popup_view.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_group.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "lobby_ui/startup/daily_rewards_popup.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

namespace {

constexpr std::string_view kSeenOffersKey = "LAST_KNOWN_PLAYER_SPECIAL_OFFERS_WAS_SEEN";
constexpr std::string_view kEventSeenKey = "LOBBY_EVENT_SEEN";

/// Negative while the player is still learning.
int64_t MatchesSinceOnboarding() {
    // Both counts are widened to 64 bits before the subtraction, so a new player gives a negative
    // number instead of a wrapped one. With 2 matches played out of 5 the result is -3, and with 5
    // out of 5 it is 0.
    return int64_t{Game::ProfileCache().Stats().MatchPlayed()} -
           static_cast<uint8_t>(Game::Info().Matches().OnBoardingGroup().MatchesCount());
}

// The ticket ties the cover to this call, so taking it off leaves covers shown under other tickets
// alone. The result tells whether the launch was reported before the time ran out.
Task<bool> AwaitLaunchReport(float seconds, float blackoutSeconds, EAlphaChanel cover) {
    int ticket = 0;
    GameView::ShowBlackout(blackoutSeconds, ticket, cover);
    const bool applied = co_await WaitUntilOrTimeout(&MetaGameView::LaunchGameApplied, seconds);
    GameView::DisableBlackout(ticket);
    co_return applied;
}

Wait WaitForHub() {
    return WaitUntil([] { return MetaGameView::Current().IsOnDesktop(); });
}

}  // namespace

// Parsing is told not to throw. Text that is not JSON gives a discarded value, which the number
// check below skips, so broken settings read as an empty list.
std::vector<EntityType> MetaGameView::LastKnownPlayerSpecialOffersWasSeen() {
    std::vector<EntityType> seen;
    for (const auto& uid : nlohmann::json::parse(Prefs::GetString(kSeenOffersKey), nullptr, false)) {
        if (uid.is_number_unsigned()) seen.emplace_back(uid.get<uint16_t>());
    }
    return seen;
}

// Replaces the saved list instead of adding to it, so an offer that has left the profile is
// forgotten and counts as new if it returns.
void MetaGameView::MakeSpecialOffersWasSeen() {
    auto seen = nlohmann::json::array();
    for (const BoxStore& offer : Game::ProfileCache().Loot().SpecialOfferBoxes) {
        if (!offer.IsNone()) seen.push_back(offer.Type.RawUid());
    }
    Prefs::SetString(kSeenOffersKey, seen.dump());
    EngineLog::Info("[Lobby] - LastKnownPlayerSpecialOffersWasSeen: json: " + seen.dump());
}

Task<> MetaGameView::ShowStartPopups() {
    constexpr float kQuietWait = 1.5f, kQuietBlackout = 2, kLongWait = 15, kPause = 0.7f;
    // The second wait starts if the first one times out. A quick report passes under an invisible
    // cover, and a slow one gets a visible cover for up to 15 seconds more, 16.5 in all.
    const bool applied = co_await AwaitLaunchReport(kQuietWait, kQuietBlackout, EAlphaChanel::Transparent) ||
                         co_await AwaitLaunchReport(kLongWait, kLongWait, EAlphaChanel::Translucent);
    if (!applied) co_return;
    if (MatchesSinceOnboarding() < 0) co_return;

    int ticket = 0;
    // Nothing here takes this cover off by its ticket. It is given the same 0.7 seconds as the
    // delay that follows.
    GameView::ShowBlackout(kPause, ticket, EAlphaChanel::Transparent);
    co_await Delay(kPause);
    co_await WaitForHub();
    if (DateTime::UtcNow() >= Game::ProfileCache().Loot().NextGetDailyRewardTime()) {
        _dailyRewardsPopup->Open();
        // The lambda holds its own copy of the popup's handle and also ends the wait when the
        // popup is gone, as it could then no longer report that it was closed.
        co_await WaitUntil([popup = _dailyRewardsPopup] { return !popup || popup->WasClosed; });
    }
    co_await NextFrame();
    if (LootboxRewardsWindow().IsOpened()) co_await WaitForHub();  // the daily reward on show
    co_await ShowEvent();
    // The empty list means that no offer is passed over as seen. A limit of 0 in the game data
    // still lets one offer through.
    co_await ShowOffers({}, std::max<int>(1, Game::Info().Loot().LimitSpecialOfferPopups));
    CurrentWindow()->WindowRebindAll();
}

Task<> MetaGameView::ShowNewOffers() {
    // Stricter than the check in ShowStartPopups: with 5 onboarding matches, a player who has
    // played exactly 5 passes there but stops here until the sixth.
    if (MatchesSinceOnboarding() <= 0) co_return;
    co_await ShowEvent();
    // The saved list has to be read before MakeSpecialOffersWasSeen overwrites it, or each current
    // offer would count as seen. The slot count as the limit lets all new offers through.
    co_await ShowOffers(LastKnownPlayerSpecialOffersWasSeen(), LootStore::SpecialOfferBoxesCount());
    MakeSpecialOffersWasSeen();
}

Task<> MetaGameView::ShowOffers(std::vector<EntityType> seen, int most) {
    // The popup is checked again on each round because it may be destroyed while the coroutine
    // waits for it to close.
    for (uint8_t slot = 0; _specialOfferPopup && most > 0 && slot < LootStore::SpecialOfferBoxesCount(); ++slot) {
        const BoxStore offer = Game::ProfileCache().Loot().GetSpecialOfferBox(slot);
        if (offer.IsNone() || offer.LeftTime() <= TimeSpan() || std::count(seen.begin(), seen.end(), offer.Type) > 0)
            continue;
        if (!IsAvailableInShop(offer.Type.RequiredInfo<ShopLootBoxInfo>())) continue;
        // Skipped slots do not use up the limit. With a limit of 1 and slots holding nothing, a
        // seen offer and a new one, the third slot is still shown.
        --most;
        _specialOfferPopup->Open(offer.Type.RequiredInfo<ShopLootBoxInfo>());
        co_await WaitClosed(*_specialOfferPopup);
    }
}

bool MetaGameView::IsAvailableInShop(const ShopLootBoxInfo& info) {
    return LootStore::IsLootBoxBuyAvailable(Game::ProfileCache(), info.Type());
}

Task<> MetaGameView::ShowEvent() {
    const EventsInfo& events = Game::Info().Events();
    // Returns before the flag is touched, so an event that is running already is still announced
    // once the player reaches the level.
    if (Game::ProfileCache().Stats().Level() < events.EventOpenLevel()) co_return;
    const bool announced = Prefs::GetInt(kEventSeenKey) == 1;
    // The flag follows visibility. Visible after 0 stores 1 and announces, visible after 1 stays
    // quiet, and nothing visible stores 0, which lets the next event be announced.
    Prefs::SetInt(kEventSeenKey, events.AnyVisible());
    if (announced || !events.AnyVisible()) co_return;

    const EventInfo* event = events.GetAllVisibleEvents().front();
    const auto takePart = [event](ChoosePopupView&) {
        MetaGameView::Current().PvpEventWindow().Open(std::pair(event->MatchGroup, UnixDateTimeUtc()));
    };
    _eventStartedPopup->Open(
        {.MessageParams = TextParams{Game::LocalizerFunc(event->DescriptionKey())}, .OnRightChoiceClick = takePart});
    co_await WaitClosed(*_eventStartedPopup);
}

void MetaGameView::CheckRateUsReady() {
    constexpr int kLeastLevel = 6;
    constexpr float kPauseSeconds = 3600;
    // Holds the earliest time of the next question, not the time of the last one. It is a
    // reference, so the assignment below changes the shared field: asked at 100 seconds, the
    // player is not asked again until after 3700.
    float& notBefore = Shared()._lastTimeShowRateUs;
    const auto& results = Game::BattleDistributor().BattleResults();
    // Without a store page in the settings a rating would lead nowhere, so such a build does not ask.
    if (!HasOutsidePage(kStorePageSetting) || Game::ProfileCache().Stats().Level() < kLeastLevel) return;
    if (!results || results->WinState != EWinState::Win || notBefore >= Time::UnscaledNow()) return;
    notBefore = Time::UnscaledNow() + kPauseSeconds;
    _rateUsPopupView->Open();
}

}  // namespace lobby_ui
