/*
 * Runs the countdown and the advert offer on the energy popup. OpenPopup packs the seconds left,
 * or the mark for full energy, into the popup's custom number; OnEnable turns that number into an
 * end time, from which Update writes the text.
 */
#include "lobby_ui/missions/energy_timer.h"

#include <cmath>

#include "engine/canvas/text/text.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/popups/ads_window.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "lobby_ui/shell/lobby_game.h"
#include "services/analytics/analytics.h"

namespace lobby_ui {

void EnergyTimer::Describe(TypeBuilder<EnergyTimer>& type) {
    using Self = EnergyTimer;
    type.Base<APropertyBindableBehaviour>()
        .Field("_popup", &Self::_popup)
        .Field("_text", &Self::_text)
        .Bindable("FullyCharged", [](const EnergyTimer& timer) { return timer.FullyCharged; })
        .Bindable("RefreshCount", [](const Self&) { return int{Game::Info().Matches().PveEnergyAdRestore()}; })
        .Callable("ShowAd", &Self::ShowAd);
}

void EnergyTimer::OpenPopup(CommonUIManager& manager) {
    const float seconds = Game::ProfileCache().Matches().PveEnergy_GetNextTime();
    // Infinity has no int value, so it is replaced by the mark before the cast. Other times lose
    // their fraction: 90.7 is passed as 90.
    manager.EnergyPopup().Open({.CustomData = std::isinf(seconds) ? kFullyCharged : static_cast<int>(seconds)});
}

void EnergyTimer::OnEnable() {
    FullyCharged = _popup->CustomData() == kFullyCharged;
    // With the full mark this lies far in the past, which does no harm, as Update then shows the
    // fixed text.
    _endTime = Time::NowPrecise() + _popup->CustomData();
    RebindAll();
    Update();  // the popup shows the whole time left in the frame that it opens
}

void EnergyTimer::Update() {
    // Held at zero, so the text stays at 00:00 once the time is up.
    const TimeSpan left = TimeSpan::FromSeconds(std::max(0.0, _endTime - Time::NowPrecise()));
    _text->SetText(FullyCharged ? "Fully Charged" : left.ToString("mm\\:ss"));
}

Task<> EnergyTimer::ShowAd() {
    const ResultWindowHandle<AdsShowResult> advert =
        CommonUIManager::Above(Owner()).AdsWindow().ShowAd("DefaultRewardedVideo");
    const auto result = static_cast<Analytics::EAdsState>(co_await advert.WaitResult());
    // Only an advert watched to its end restores energy, but every result is reported and closes
    // the popup.
    if (result == Analytics::EAdsState::Finished) co_await Game::ProfileApi().RestoreEnergy();
    AnalyticsShowAds(result);
    _popup->Close();
}

void EnergyTimer::AnalyticsShowAds(Analytics::EAdsState showResult) {
    Analytics::Ad::Ads(Guid::NewGuid(), {}, 0, 0, Analytics::Ad::EAdsPlacement::RefillPve, showResult);
}

}  // namespace lobby_ui
