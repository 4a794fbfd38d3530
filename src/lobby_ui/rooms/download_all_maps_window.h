#pragma once

#include "core/bundles/bundles_downloading_data.h"
#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class MetaGameView;

/// Fetches the maps that this device lacks: a private room may be played on any of them.
class DownloadAllMapsWindow final : public SimpleOpenUIWindow<DownloadAllMapsWindow> {
public:
    enum class EStatus : uint8_t { None, Success, Fail };

    static void Describe(TypeBuilder<DownloadAllMapsWindow>& type);
    static bool IsAllMapsDownloaded(const MetaGameView& metaGameView);

    bool IsDownloading() const { return _bundlesDownloadingData.has_value(); }
    Task<> DownloadAllMaps();

    bool TryGoBack() override { return !IsDownloading(); }
    void Show(bool fromHistory) override;
    void Update() override;

private:
    Task<> Download();

    float _loadProgress = 0;
    float _smoothLoadProgress = 0;
    std::optional<BundlesDownloadingData> _bundlesDownloadingData;
    EStatus _status = EStatus::None;
};

}  // namespace lobby_ui
