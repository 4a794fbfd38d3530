#pragma once

#include "engine/scene/instantiate.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/boxed.h"
#include "ui/windows/window_handle.h"

namespace ui {

class UIManager;

/// Base of every screen that a manager shows. While it is on view in place of the desktop, the cursor is free.
class UIWindow : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<UIWindow>& type);

    /// Of the history entry that it shows now.
    WindowHandle GetHandle() { return {this, _uid}; }
    const Boxed& HistoryData() const { return _historyData; }
    /// The one that its file names, or else the nearest above it. Throws when there is none.
    UIManager& Manager() const;
    /// True from the moment it is opened, a frame before it is shown, until another window is.
    bool IsOpened() const;
    void Close();
    /// Rebinds every active view model at and under its object.
    void WindowRebindAll();
    std::string ToString() const;

    /// False refuses the back key.
    virtual bool TryGoBack() { return true; }
    /// Activates and rebinds. An override reads HistoryData() first and then calls this one.
    virtual void Show(bool fromHistory);
    virtual void Hide(bool toHistory);
    /// The seconds that the manager waits after hiding or showing it.
    virtual float AnimateHide() { return 0; }
    virtual float AnimateShow() { return 0; }

protected:
    WindowHandle OpenWith(Boxed data, EOpenType openType);

private:
    friend class UIManager;

    void ShowEntry(int16_t uid, Boxed data, bool fromHistory);
    void HideEntry(bool toHistory);
    UIManager* FindManager() const;

    mutable Handle<UIManager> _manager;
    int16_t _uid = 0;
    Boxed _historyData;
};

/// What every opener gives: its window.
class IOpenerBase {
public:
    virtual ~IOpenerBase() = default;
    virtual UIWindow& Window() = 0;
};

/// A manager's way to one of its windows. Describe it as a field of the manager; the file gives a template's name,
/// which is instantiated on first use, or the "#id" of a window in the scene.
class OpenerRoot : public ObjectTemplate, public IOpenerBase {
public:
    static void Describe(TypeBuilder<OpenerRoot>& type);

    UIWindow& Window() override { return GetInstance(); }

    bool IsNull() const { return !static_cast<bool>(*this); }
    UIWindow& GetInstance();
    bool IsOpened();
    bool IsPrevWindow();
    WindowHandle Open(Boxed data, EOpenType openType = EOpenType::Open);
    void Close();
    /// Only while the window is opened.
    void RebindAll();

protected:
    Handle<UIManager> _uiManager;

private:
    friend class UIManager;
};

/// Derive from it to give `Open` the window's own parameters:
///     struct Opener : OpenerBase<ShopWindow> { WindowHandle Open(ETab tab) { return OpenerBase::Open(tab); } };
template <class TWindow>
class OpenerBase : public OpenerRoot {
public:
    TWindow& GetInstance() { return dynamic_cast<TWindow&>(OpenerRoot::GetInstance()); }
    TWindow& Window() { return GetInstance(); }
};

class DesktopOpener final : public OpenerBase<UIWindow> {
public:
    void Open();
};

/// A window that opens without data.
template <class TWindow>
class SimpleOpenUIWindow : public UIWindow {
public:
    class Opener : public OpenerBase<TWindow> {
    public:
        WindowHandle Open(EOpenType openType = EOpenType::Open) { return OpenerRoot::Open({}, openType); }
    };

    WindowHandle Open(EOpenType openType = EOpenType::Open) { return OpenWith({}, openType); }

private:
    SimpleOpenUIWindow() = default;
    friend TWindow;
};

/// <SimpleOpenUIWindow>: a window that needs no code of its own.
class PlainWindow final : public SimpleOpenUIWindow<PlainWindow> {
public:
    static void Describe(TypeBuilder<PlainWindow>& type);
};

/// An opened window whose answer can be awaited.
template <class TResult>
struct ResultWindowHandle {
    /// The zero value when the window was never shown.
    Task<TResult> WaitResult() const { return Await(Hwnd); }

    WindowHandle Hwnd;

private:
    static Task<TResult> Await(WindowHandle handle) {
        const Handle<UIWindow> window = co_await handle.WaitOpenView();
        co_await handle.WaitCloseView();
        co_return window ? dynamic_cast<IUIWindowWithResult<TResult>&>(*window).GetResult() : TResult{};
    }
};

/// Insets a window's content at the sides, on screens that are not wide.
class UIWindowContentScaler final : public Component {
public:
    static constexpr float NoSafeAreaRatio = 1.8f;

    static void Describe(TypeBuilder<UIWindowContentScaler>& type);
    void Awake() override;

    float DisabledSafeAreaSize = 10;
};

}  // namespace ui
