#pragma once

#include "engine/tasks/task.h"
#include "ui/layer.h"

namespace ui {

class UIWindow;

enum class EOpenType : uint8_t {
    Open,
    Replace,
    Schedule,       // last in the queue
    ScheduleFirst,  // first in the queue
};

/// Names one entry of a manager's history. The empty handle has no window; the desktop's has the uid 0.
class WindowHandle {
public:
    WindowHandle() = default;
    WindowHandle(UIWindow* window, int uid);

    UIWindow* Window() const { return _window; }
    int Uid() const { return _uid; }
    bool operator==(const WindowHandle& other) const { return Window() == other.Window() && _uid == other._uid; }

    /// Gives the window once the entry is on view, or null if it was closed before that.
    Task<Handle<UIWindow>> WaitOpenView() const { return OpenView(*this); }
    /// Until the entry has left the history.
    Task<> WaitClose() const { return Closed(*this, false); }
    /// Until its window has been hidden as well.
    Task<> WaitCloseView() const { return Closed(*this, true); }

private:
    static Task<Handle<UIWindow>> OpenView(WindowHandle handle);
    static Task<> Closed(WindowHandle handle, bool viewToo);
    bool IsInHistory() const;

    Handle<UIWindow> _window;
    int _uid = 0;
};

/// A window that has an answer when it closes.
template <class T>
class IUIWindowWithResult {
public:
    virtual ~IUIWindowWithResult() = default;
    virtual T GetResult() const = 0;
};

}  // namespace ui
