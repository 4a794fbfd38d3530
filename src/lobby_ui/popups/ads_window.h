/*
 * Wraps a rewarded video in a window: ShowAd passes the placement in, and the returned handle
 * gives access to the result, which stays Failed until the video has reported.
 */
#pragma once

#include "lobby_ui/layer.h"
#include "services/outside/iron_source_ads.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// Plays one rewarded video, whose placement is the window's data, and closes.
class AdsWindow final : public UIWindow, public IUIWindowWithResult<AdsShowResult> {
public:
    struct Opener : OpenerBase<AdsWindow> {
        ResultWindowHandle<AdsShowResult> ShowAd(std::string_view placementId) {
            // A null opener yields an empty window handle instead of opening anything.
            return {IsNull() ? WindowHandle() : OpenerBase::Open(std::string(placementId))};
        }
    };

    static void Describe(TypeBuilder<AdsWindow>& type);

    void Show(bool fromHistory) override;
    AdsShowResult GetResult() const override { return _result; }

private:
    Task<> ShowAdAsync();

    AdsShowResult _result = AdsShowResult::Failed;
};

}  // namespace lobby_ui
