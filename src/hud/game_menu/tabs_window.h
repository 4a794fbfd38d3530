#pragma once

#include "hud/layer.h"
#include "ui/panels/tabs.h"
#include "ui/windows/ui_window.h"

namespace hud {

/// A window that shows one of its tabs, and comes back from the history on the same one.
class TabsUIWindow : public UIWindow {
public:
    struct TabsHistoryData {
        Boxed TabData;
        Handle<ATab> ActiveTab;
    };

    static void Describe(TypeBuilder<TabsUIWindow>& type);

    WindowHandle Open(ATab& tab, Boxed data);
    void TurnOn(ATab& tab);

    void Awake() override;
    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;

protected:
    /// Shared with the history entry.
    TabsHistoryData& TabsHistory() const { return *HistoryData().As<std::shared_ptr<TabsHistoryData>>(); }

    Handle<ATab> _activeTab;

private:
    Handle<Object> _tabsRoot;
};

}  // namespace hud
