#pragma once

#include "engine/scene/object.h"
#include "tools/layer.h"

namespace tools {

enum class EPreviewWindow : uint8_t { MatchLoot, MatchGoals, TierArsenal };

/// Boots to the hub as the start scene does and, once the hub's greeting popups are closed, opens a window that no
/// screen of the game opens, on made-up data where it needs a match's.
class WindowPreview final : public Component {
public:
    static void Describe(TypeBuilder<WindowPreview>& type);

    /// Opens it again over whatever is on view.
    void Open() const;

    void Start() override;

    EPreviewWindow Window = EPreviewWindow::MatchLoot;

private:
    Task<> OpenInTheHub();
};

}  // namespace tools
