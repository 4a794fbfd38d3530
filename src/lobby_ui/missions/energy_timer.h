#pragma once

#include <climits>

#include "lobby_ui/layer.h"
#include "services/analytics/analytics.h"
#include "ui/windows/choose_popup_view.h"

namespace engine {
class Text;
}

namespace lobby_ui {

class CommonUIManager;

/// On the energy popup: counts down to the next point of PvE energy, and offers an advert that restores some.
class EnergyTimer final : public APropertyBindableBehaviour {
public:
    /// The popup's custom number at the cap; otherwise that is the seconds to the next point.
    static constexpr int kFullyCharged = INT_MIN;

    static void Describe(TypeBuilder<EnergyTimer>& type);
    static void OpenPopup(CommonUIManager& manager);

    Task<> ShowAd();
    static void AnalyticsShowAds(Analytics::EAdsState showResult);

    void OnEnable() override;
    void Update() override;

    bool FullyCharged = false;

private:
    Handle<ChoosePopupView> _popup;
    Handle<Text> _text;
    double _endTime = 0;  // game seconds, precise enough that the first second shows whole
};

}  // namespace lobby_ui
