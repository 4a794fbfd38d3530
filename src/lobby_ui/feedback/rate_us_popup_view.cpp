/*
 * Asks for a rating and remembers in the preferences that it need not ask again. Open checks that
 * preference, ChooseRate keeps the stars, and Rate sets the preference, opens the store's page for
 * a high rating and closes.
 */
#include "lobby_ui/feedback/rate_us_popup_view.h"

#include "engine/platform/deployment.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/feedback/outside_pages.h"

namespace lobby_ui {

namespace {

// At 1 the popup no longer opens. The layout's toggle and Rate both write it.
constexpr std::string_view kRatedKey = "RateUsDontShowAgain";

}  // namespace

void RateUsPopupView::Describe(TypeBuilder<RateUsPopupView>& type) {
    using Self = RateUsPopupView;
    // A star asks IsRateMoreOrInclude with its own number: at a rating of 3, the numbers 1 to 3
    // are lit and 4 and 5 are not.
    type.Base<APropertyBindableBehaviour>()
        .Bindable(
            "ToogleDontShowAgain", [](const Self&) { return Prefs::GetInt(kRatedKey) == 1; },
            [](Self&, bool on) { Prefs::SetInt(kRatedKey, on); })
        .Bindable("IsRateMoreOrInclude", [](const Self& popup, int needRate) { return popup._currentRate >= needRate; })
        .Bindable("IsShowOribel", [](const Self&) { return true; })
        .Bindable("Product", [](const Self&) { return kProduct; })
        .Callable("ChooseRate", &Self::ChooseRate)
        .Callable("Rate", &Self::Rate)
        .Callable("Later", &Self::Close)
        .Callable("Close", &Self::Close);
}

void RateUsPopupView::Awake() {
    // The store's page is configured whole: a desktop store has no separate identifier of the game to append.
    _applicationUrl = Deployment::Get(kStorePageSetting);
}

void RateUsPopupView::Open() {
    if (Prefs::GetInt(kRatedKey) == 1) return;
    Owner().SetActive(true);
    MakeBindReadyAndRebindAll();
}

void RateUsPopupView::ChooseRate(int rate) {
    _currentRate = rate;
    RebindAll();
}

void RateUsPopupView::Rate() {
    constexpr int kLukewarmRate = 3;
    Prefs::SetInt(kRatedKey, 1);
    // A 4 opens the page, a 3 just closes the popup. A player who picks no star rates with the
    // initial 5.
    if (_currentRate > kLukewarmRate) OpenOutsideAddress(_applicationUrl);
    Close();
}

}  // namespace lobby_ui
