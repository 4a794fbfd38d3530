#pragma once

#include "engine/scene/object.h"
#include "tools/layer.h"

namespace gamedata {
class GameCore;
}
namespace hud {
class GameMenuWindow;
}
namespace core {
class ItemStorage;
}

namespace tools {

enum class EPreviewWindow : uint8_t { MatchLoot, MatchGoals, TierArsenal, SeveralLevelsUp, Cheats, SpecialOffer };

/// Boots to the hub as the start scene does and, once the hub's greeting popups are closed, opens a window that no
/// screen of a player's game opens (the cheats window through the hub header's action, which a player's header hides),
/// on made-up data where it needs a match's. A save folder without a profile gets one that is past the lessons, so that
/// the window is a start away.
class WindowPreview final : public Component {
public:
    static void Describe(TypeBuilder<WindowPreview>& type);

    /// Opens it again over whatever is on view.
    void Open() const;

    void Awake() override;
    void Start() override;

    EPreviewWindow Window = EPreviewWindow::MatchLoot;

private:
    Task<> OpenInTheHub();
};

/// Gives the battle's game menu, shown without a battle, the built-in design data and a backpack of a few things.
class GameMenuPreview final : public Component {
public:
    static void Describe(TypeBuilder<GameMenuPreview>& type);

    GameMenuPreview();
    ~GameMenuPreview() override;

    void Awake() override;

private:
    Handle<hud::GameMenuWindow> _menu;
    std::unique_ptr<gamedata::GameCore> _design;  // only when no game has loaded any
    std::unique_ptr<core::ItemStorage> _backpack;
};

}  // namespace tools
