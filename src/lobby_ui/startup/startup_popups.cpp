/*
 * Runs the popups that greet the player in the lobby as coroutines, one popup at a time. The start
 * flow waits for the launch report and then for the hub, and goes through the daily reward, the
 * event and the offers; the later flow has only the event and offers not yet seen. Both hold a
 * Greeting while they run, which is what IsGreeting reads. What was already announced is kept in
 * Prefs, so it outlasts the run. The rating question stands apart and is limited by a time kept in
 * MetaGameView.
 */
#include "lobby_ui/startup/startup_popups.h"

#include <nlohmann/json.hpp>

#include "battle_protocol/client/battle_client_distributor.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/feedback/outside_pages.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/shop_group.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

namespace {

constexpr std::string_view kSeenOffersKey = "LAST_KNOWN_PLAYER_SPECIAL_OFFERS_WAS_SEEN";
constexpr std::string_view kEventSeenKey = "LOBBY_EVENT_SEEN";

/// Negative while the player is still learning.
int64_t MatchesSinceOnboarding() {
    // Widened before the subtraction so that the result can go below zero: 3 matches played of 5
    // gives -2.
    return int64_t{Game::ProfileCache().Stats().MatchPlayed()} -
           Game::Info().Matches().OnBoardingGroup().MatchesCount();
}

// Returns true as soon as the launch is applied and false after `seconds`. The blackout is lifted
// by its ticket in both cases.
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

/// Counts a flow as running until it ends, however it ends.
struct StartupPopups::Greeting {
    explicit Greeting(StartupPopups& popups) : Popups(popups) { ++popups._greetings; }
    Greeting(const Greeting&) = delete;
    Greeting(Greeting&&) = delete;
    Greeting& operator=(const Greeting&) = delete;
    Greeting& operator=(Greeting&&) = delete;
    ~Greeting() {
        // The popups object may be destroyed while a flow is suspended, so the handle is tested
        // before the count is touched. Copying is deleted because a copy would count down a second
        // time.
        if (Popups) --Popups->_greetings;
    }

    Handle<StartupPopups> Popups;
};

void StartupPopups::Describe(TypeBuilder<StartupPopups>& type) {
    type.Field("_dailyRewardsPopup", &StartupPopups::_dailyRewardsPopup)
        .Field("_eventStartedPopup", &StartupPopups::_eventStartedPopup)
        .Field("_specialOfferPopup", &StartupPopups::_specialOfferPopup)
        .Field("_rateUsPopupView", &StartupPopups::_rateUsPopupView);
}

std::vector<EntityType> StartupPopups::LastKnownPlayerSpecialOffersWasSeen() {
    std::vector<EntityType> seen;
    // Text that is not JSON gives a discarded value here instead of an exception. It holds no
    // unsigned number, so the list then comes back empty.
    for (const auto& uid : nlohmann::json::parse(Prefs::GetString(kSeenOffersKey), nullptr, false)) {
        if (uid.is_number_unsigned()) seen.emplace_back(uid.get<uint16_t>());
    }
    return seen;
}

// Replaces the stored list with the offers of this moment. An offer that has left the shop is
// thereby forgotten, and would count as new if it returned.
void StartupPopups::MakeSpecialOffersWasSeen() {
    auto seen = nlohmann::json::array();
    for (const BoxStore& offer : Game::ProfileCache().Loot().SpecialOfferBoxes) {
        if (!offer.IsNone()) seen.push_back(offer.Type.RawUid());
    }
    Prefs::SetString(kSeenOffersKey, seen.dump());
    EngineLog::Info("[Lobby] - LastKnownPlayerSpecialOffersWasSeen: json: " + seen.dump());
}

Task<> StartupPopups::ShowStartPopups() {
    const Greeting greeting(*this);
    constexpr float kQuietWait = 1.5f, kQuietBlackout = 2, kLongWait = 15, kPause = 0.7f;
    // The quiet wait comes first: up to 1.5 s behind a transparent cover. Only if that runs out
    // does the visible cover follow for up to 15 s, so the flow gives up after about 16.5 s.
    const bool applied = co_await AwaitLaunchReport(kQuietWait, kQuietBlackout, EAlphaChanel::Transparent) ||
                         co_await AwaitLaunchReport(kLongWait, kLongWait, EAlphaChanel::Translucent);
    if (!applied) co_return;
    // Marks every current offer, even those that the limit below holds back, so that ShowNewOffers
    // announces only what arrives later.
    MakeSpecialOffersWasSeen();
    if (MatchesSinceOnboarding() < 0) co_return;

    int ticket = 0;
    GameView::ShowBlackout(kPause, ticket, EAlphaChanel::Transparent);
    co_await Delay(kPause);
    co_await WaitForHub();
    if (DateTime::UtcNow() >= Game::ProfileCache().Loot().NextGetDailyRewardTime()) {
        _dailyRewardsPopup->Open();
        // The handle is captured by value and tested, so the wait also ends when the popup is
        // destroyed instead of closed.
        co_await WaitUntil([popup = _dailyRewardsPopup] { return !popup || popup->WasClosed; });
    }
    co_await NextFrame();
    co_await WaitForHub();  // the reward may be on show
    co_await ShowEvent();
    // An empty seen list lets every offer qualify, and a configured limit of 0 still shows one.
    co_await ShowOffers({}, std::max<int>(1, Game::Info().Loot().LimitSpecialOfferPopups));
    MetaGameView::Current().CurrentWindow()->WindowRebindAll();
}

Task<> StartupPopups::ShowNewOffers() {
    const Greeting greeting(*this);
    if (MatchesSinceOnboarding() <= 0) co_return;
    co_await ShowEvent();
    // The stored list must be read before MakeSpecialOffersWasSeen overwrites it, or no offer
    // would be new.
    co_await ShowOffers(LastKnownPlayerSpecialOffersWasSeen(), LootStore::SpecialOfferBoxesCount());
    MakeSpecialOffersWasSeen();
}

Task<> StartupPopups::ShowOffers(std::vector<EntityType> seen, int most) {
    for (uint8_t slot = 0; _specialOfferPopup && most > 0 && slot < LootStore::SpecialOfferBoxesCount(); ++slot) {
        // Copied, because the profile may change while the popup is open.
        const BoxStore offer = Game::ProfileCache().Loot().GetSpecialOfferBox(slot);
        if (offer.IsNone() || offer.LeftTime() <= TimeSpan() || std::count(seen.begin(), seen.end(), offer.Type) > 0)
            continue;
        if (!LootStore::IsLootBoxBuyAvailable(Game::ProfileCache(), offer.Type)) continue;
        // Counted only once an offer has passed every test. With `most` at 1, an expired slot 0
        // and a seen slot 1 still leave slot 2 its turn.
        --most;
        _specialOfferPopup->Open(offer.Type.RequiredInfo<ShopLootBoxInfo>());
        co_await WaitClosed(*_specialOfferPopup);
    }
}

Task<> StartupPopups::ShowEvent() {
    const EventsInfo& events = Game::Info().Events();
    if (Game::ProfileCache().Stats().Level() < events.EventOpenLevel()) co_return;
    const bool announced = Prefs::GetInt(kEventSeenKey) == 1;
    // Written after the old value is read. With no event visible it stores 0, which lets the next
    // event be announced; while one stays visible the 1 keeps it quiet.
    Prefs::SetInt(kEventSeenKey, events.AnyVisible());
    if (announced || !events.AnyVisible()) co_return;

    const EventInfo* event = events.GetAllVisibleEvents().front();
    const auto takePart = [event](ChoosePopupView&) {
        // Opened at the event's start, as the events list opens it: from date 0 the hour windows of its matches were
        // counted from 1970, which hid every match that the event opens for its first hours.
        MetaGameView::Current().PvpEventWindow().Open(std::pair(event->MatchGroup, event->StartDate));
    };
    _eventStartedPopup->Open(
        {.MessageParams = {Game::LocalizerFunc(event->DescriptionKey())}, .OnRightChoiceClick = takePart});
    co_await WaitClosed(*_eventStartedPopup);
}

void StartupPopups::CheckRateUsReady() {
    constexpr int kLeastLevel = 6;
    constexpr float kPauseSeconds = 3600;
    // A reference, so the new time set below is written back to the shared view. Asked at 100 s,
    // the question can return only after 3700 s.
    float& notBefore = MetaGameView::Shared()._lastTimeShowRateUs;
    const auto& results = Game::BattleDistributor().BattleResults();
    if (!HasOutsidePage(kStorePageSetting) || Game::ProfileCache().Stats().Level() < kLeastLevel) return;
    if (!results || results->WinState != EWinState::Win || notBefore >= Time::UnscaledNow()) return;
    notBefore = Time::UnscaledNow() + kPauseSeconds;
    _rateUsPopupView->Open();
}

}  // namespace lobby_ui
