#pragma once

#include "gamedata/ids/entity_type.h"
#include "lobby_ui/feedback/rate_us_popup_view.h"
#include "lobby_ui/startup/daily_rewards_popup.h"
#include "ui/windows/choose_popup_view.h"

namespace lobby_ui {

class SpecialOfferPopup;
/// What the lobby shows by itself when the player arrives: the daily reward, a new event, offers, the rating question.
class StartupPopups final : public Component {
public:
    static void Describe(TypeBuilder<StartupPopups>& type);
    static std::vector<EntityType> LastKnownPlayerSpecialOffersWasSeen();
    static void MakeSpecialOffersWasSeen();

    /// For the first arrival of a run.
    Task<> ShowStartPopups();
    /// For every later one.
    Task<> ShowNewOffers();
    /// Announces visible events once, and ends when that is closed.
    Task<> ShowEvent();
    /// Asks after a won battle, once an hour at most.
    void CheckRateUsReady();
    /// While either flow runs, from its first wait to its last popup.
    bool IsGreeting() const { return _greetings > 0; }
    lobby_ui::RateUsPopupView& RateUsPopupView() const { return *_rateUsPopupView; }

private:
    struct Greeting;

    Task<> ShowOffers(std::vector<EntityType> seen, int most);

    Handle<DailyRewardsPopup> _dailyRewardsPopup;
    Handle<ChoosePopupView> _eventStartedPopup;
    Handle<SpecialOfferPopup> _specialOfferPopup;
    Handle<lobby_ui::RateUsPopupView> _rateUsPopupView;
    int _greetings = 0;  // flows that run
};

}  // namespace lobby_ui
