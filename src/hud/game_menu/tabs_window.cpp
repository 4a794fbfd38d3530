/*
 * Switches between the tabs of one window and keeps the choice in shared history data, so that
 * showing the window again turns on the tab last used.
 */
#include "hud/game_menu/tabs_window.h"

#include "engine/types/type_builder.h"

namespace hud {

void TabsUIWindow::Describe(TypeBuilder<TabsUIWindow>& type) {
    type.Base<UIWindow>().Field("_tabsRoot", &TabsUIWindow::_tabsRoot);
}

WindowHandle TabsUIWindow::Open(ATab& tab, Boxed data) {
    return OpenWith(std::make_shared<TabsHistoryData>(TabsHistoryData{std::move(data), tab}), EOpenType::Open);
}

void TabsUIWindow::Awake() {
    for (Object* child : _tabsRoot->Children()) {
        if (child->Get<ATab>()) child->SetActive(false);
    }
}

void TabsUIWindow::Show(bool fromHistory) {
    UIWindow::Show(fromHistory);
    TurnOn(*TabsHistory().ActiveTab);
}

void TabsUIWindow::Hide(bool toHistory) {
    if (_activeTab) std::exchange(_activeTab, nullptr)->TurnOff();
    UIWindow::Hide(toHistory);
}

void TabsUIWindow::TurnOn(ATab& tab) {
    if (_activeTab) _activeTab->TurnOff();
    // Recorded before the tab is turned on and the window rebound, so that whatever asks during
    // those calls sees the new tab as active.
    _activeTab = TabsHistory().ActiveTab = tab;
    tab.TurnOn(TabsHistory().TabData);
    WindowRebindAll();
}

}  // namespace hud
