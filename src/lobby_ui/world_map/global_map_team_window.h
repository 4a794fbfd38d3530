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

    void ToggleDayNight();
    /// The point's DataStore holds the index of its map, and may hold an image whose picture lights the point up
    /// while its map opens.
    Task<> OpenMap(Handle<Object> point);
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
