/*
 * Lets a coroutine wait for a history entry to come on view or to go, by asking the window's
 * manager again and again; the handle is taken by value, so the wait outlives the caller's copy.
 */
#include "ui/windows/window_handle.h"

#include "ui/windows/ui_manager.h"

namespace ui {

WindowHandle::WindowHandle(UIWindow* window, int uid) : _window(window), _uid(uid) {}

bool WindowHandle::IsInHistory() const {
    return _window && _window->Manager().ContainsUid(_uid);
}

Task<Handle<UIWindow>> WindowHandle::OpenView(WindowHandle handle) {
    const auto isOnView = [&] {
        const UIManager& manager = handle._window->Manager();
        return manager.CurrentHandle() == handle && manager.CurrentViewWindow() == handle.Window();
    };
    // The desktop's uid 0 skips the history test, so its wait ends only on view or with the window
    // gone.
    co_await WaitUntil([&] { return !handle._window || (handle._uid != 0 && !handle.IsInHistory()) || isOnView(); });
    co_return handle._window&& isOnView() ? handle.Window() : nullptr;
}

Task<> WindowHandle::Closed(WindowHandle handle, bool viewToo) {
    // One window can serve two entries, say uids 11 and 12, so the uid is compared as well as the
    // window.
    const auto isShown = [&] {
        return handle._window && handle._window->Manager().CurrentViewWindow() == handle.Window() &&
               handle._window->GetHandle() == handle;
    };
    if (handle._uid != 0) co_await WaitWhile([&] { return handle.IsInHistory() || (viewToo && isShown()); });
}

}  // namespace ui
