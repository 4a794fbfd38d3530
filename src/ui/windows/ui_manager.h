#pragma once

#include "framework/timeline/action_timeline.h"
#include "ui/windows/ui_window.h"

namespace ui {

/// Shows one window at a time: the top of a back stack, or the desktop when that is empty. Entries behind the current
/// one are a queue. CurrentWindow changes at once; the view follows a frame later, in one switch for all that happened.
class UIManager : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<UIManager>& type);

    /// Gives the empty handle when the window is already current with equal data.
    WindowHandle Open(UIWindow& uiWindow, Boxed data = {}, EOpenType openType = EOpenType::Open);
    /// With `useQueue`, the first queued entry follows instead of the one below.
    WindowHandle Close(WindowHandle handle, bool useQueue = false);
    /// Closes the current entry, if its window agrees.
    WindowHandle Back();
    void CloseAll();
    /// Reopens what was current when the last manager of this class was destroyed.
    void OpenLastWindow();

    /// Both only before it wakes up.
    void SetDesktop(UIWindow& newDesktop);
    void SetDesktopOpener(DesktopOpener newDesktop) { _desktopOpener = std::move(newDesktop); }

    bool ContainsUid(int uid) const;
    bool IsOnDesktop() const { return CurrentWindow() == DesktopWindow(); }
    bool HasOpenedUI() const { return _currentIndex >= 0; }
    int CountOpened() const { return _currentIndex + 1; }
    int CountAll() const { return static_cast<int>(_stackQueue.size()); }
    WindowHandle DesktopHandle() const { return {_desktopWindow, 0}; }
    WindowHandle CurrentHandle() const;
    UIWindow* DesktopWindow() const { return _desktopWindow; }
    UIWindow* CurrentWindow() const { return _currentWindow; }
    UIWindow* CurrentViewWindow() const { return _currentViewWindow; }
    /// Null on the desktop.
    UIWindow* PrevWindow() const;
    const Boxed& CurrentWindowHistoryData() const { return _currentWindowHistoryData; }
    /// The same, without waiting for the view to follow.
    Boxed CurrentEntryData() const { return _currentIndex < 0 ? Boxed() : _stackQueue[_currentIndex].Data; }
    /// Delayed actions of its screens.
    framework::ActionTimeline& ActionTimeline() { return _actionTimeline; }
    Object& WindowsContainer() const { return _windowsContainer ? *_windowsContainer : Owner(); }
    /// The history, an entry a line.
    std::string ToString() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// A switch has shown this window.
    Signal<UIWindow&> WindowSwitch;

protected:
    virtual void OnBackFromDesktop() {}
    virtual void OnShow(UIWindow& /*window*/) {}

private:
    friend class OpenerRoot;

    struct HistoryItem {
        WindowHandle GetHandle() const { return {Window, Uid}; }

        Handle<UIWindow> Window;
        Boxed Data;
        int16_t Uid = 0;
        bool WasShowed = false;
    };

    void SetUpWindowOpeners();
    void Adopt(UIWindow& window);
    void DropLoop(const HistoryItem& opening);
    void SwitchWindowsViews(bool closeWindow);
    Task<> SwitchWindowsAsync(int number, bool closeWindow);
    void ShowCurrentEntry();

    Handle<Object> _windowsContainer;
    DesktopOpener _desktopOpener;
    bool _preventionLoopOpening = true;  // A, B, A leaves B, A

    std::vector<OpenerRoot*> _windowOpeners;
    std::vector<HistoryItem> _stackQueue;
    int _currentIndex = -1;
    int16_t _uidCounter = 10;
    framework::ActionTimeline _actionTimeline{20};  // entries of room in each list
    Handle<UIWindow> _desktopWindow;
    Handle<UIWindow> _currentWindow;
    Handle<UIWindow> _currentViewWindow;
    Boxed _currentWindowHistoryData;
    // A spawned task belongs to the frame loop and is awaited by no one else, so each switch waits for the one before
    // it by their numbers rather than by holding its task.
    int _switchesStarted = 0;
    int _switchesEnded = 0;
    bool _switchHalfwayDone = true;  // the switch that runs has read the history already; true until the first one
};

}  // namespace ui
