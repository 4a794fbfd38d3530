#pragma once

#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace engine {
class CanvasGroup;
}

namespace lobby_ui {

/// The maps of the arena, the choice between day and night, and shortcuts to the lobby's other screens.
class GlobalMapTeamWindow final : public SimpleOpenUIWindow<GlobalMapTeamWindow> {
public:
    static void Describe(TypeBuilder<GlobalMapTeamWindow>& type);

    /// A map without arena matches never opens.
    int MapLockedLevel(int index) const;
    std::string MapOnlineCount(int index) const;

    void ToggleDayNight();
    /// The point's DataStore holds the index of its map.
    void OpenMap(Object& point);
    void PlayOnboaring(bool free);

    void Show(bool fromHistory) override;
    void OnDisable() override;

private:
    static void DescribeShortcuts(TypeBuilder<GlobalMapTeamWindow>& type);
    void CrossfadePictures();

    Handle<CanvasGroup> _dayMap;
    Handle<CanvasGroup> _nightMapMap;
};

}  // namespace lobby_ui
