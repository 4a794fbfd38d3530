/*
 * Keeps a history of windows with a current index and brings the screen into line with it. Open,
 * Close and CloseAll change the history at once, and SwitchWindowsViews then starts a task that
 * hides the old window and shows the current one over later frames. During a switch
 * _currentWindow, which follows the history, can therefore differ from _currentViewWindow, which
 * follows the screen. An index of -1 stands for the desktop beneath an empty history, and entries
 * past the index are waiting for their turn. Awake must run first, as it registers the openers and
 * settles the desktop.
 */
#include "ui/windows/ui_manager.h"

#include "engine/input/input.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace ui {
namespace {

constexpr int kLeastUid = 10;

/// A window's animation is waited for in whole milliseconds.
Wait AnimationWait(float seconds) {
    // A length of 0.2509 seconds is waited for as 0.25, and one under a millisecond as 0. Unscaled
    // time lets the wait end while the game is paused.
    constexpr float kPerSecond = 1000;
    return DelayUnscaled(std::trunc(seconds * kPerSecond) / kPerSecond);
}

/// The last window of each class of manager, for the life of the process.
struct LastWindows {
    // An index serves where a pointer would not: the openers are gathered in a fixed order, so it
    // fits a later manager of the same class, after this one is destroyed.
    struct Entry {
        size_t OpenerIndex;
        Boxed Data;
    };
    std::map<std::string, Entry> ByManager;  // the last opened window by manager
};

}  // namespace

void UIManager::Describe(TypeBuilder<UIManager>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_windowsContainer", &UIManager::_windowsContainer)
        .Field("_desktopOpener", &UIManager::_desktopOpener)
        .Field("_desktopWindow", &UIManager::_desktopWindow)
        .Field("_preventionLoopOpening", &UIManager::_preventionLoopOpening)
        // Screen files bind no click events to methods, so their back and home buttons call these as commands.
        .Callable("Back", [](UIManager& manager) { manager.Back(); })
        .Callable("CloseAll", &UIManager::CloseAll);
}

WindowHandle UIManager::Open(UIWindow& uiWindow, Boxed data, EOpenType openType) {
    // Reopening the current window with equal data does nothing and gives an empty handle; with
    // other data it becomes a new entry.
    if (&uiWindow == CurrentWindow() && data == _currentWindowHistoryData) return {};
    Adopt(uiWindow);
    // Numbers start at 10, and 0 is left to the desktop.
    _uidCounter = static_cast<int16_t>(std::max(kLeastUid, _uidCounter + 1));
    const HistoryItem entry{uiWindow, std::move(data), _uidCounter};
    DropLoop(entry);

    // The desktop has no entry to replace or to wait behind, so there each type opens at once.
    switch (IsOnDesktop() ? EOpenType::Open : openType) {
        case EOpenType::Open:
            // The new entry goes directly after the current one and ahead of those waiting: A, S
            // with A current becomes A, B, S with B current.
            _stackQueue.insert(_stackQueue.begin() + ++_currentIndex, entry);
            SwitchWindowsViews(false);
            break;
        case EOpenType::Replace:
            _stackQueue.at(_currentIndex) = entry;
            SwitchWindowsViews(false);
            break;
        // Scheduling leaves the index alone and starts no switch; the entry waits until Close
        // reaches it.
        case EOpenType::Schedule: _stackQueue.push_back(entry); break;
        case EOpenType::ScheduleFirst: _stackQueue.insert(_stackQueue.begin() + _currentIndex + 1, entry); break;
        default: throw std::out_of_range(Format("openType: {0}", openType));
    }
    return entry.GetHandle();
}

void UIManager::DropLoop(const HistoryItem& opening) {
    if (!_preventionLoopOpening || _currentIndex < 1) return;
    const HistoryItem& below = _stackQueue[_currentIndex - 1];
    // With A below B, opening an equal A again removes the older A and steps the index down to
    // stay on B. The history becomes B, A, so going to and fro between two windows does not
    // lengthen it.
    if (below.Window.Get() == opening.Window.Get() && below.Data == opening.Data) {
        _stackQueue.erase(_stackQueue.begin() + --_currentIndex);
    }
}

WindowHandle UIManager::Close(WindowHandle handle, bool useQueue) {
    if (_currentIndex < 0) return DesktopHandle();
    const auto entry = std::find_if(_stackQueue.begin(), _stackQueue.end(),
                                    [&](const HistoryItem& item) { return item.GetHandle() == handle; });
    // An entry that is already gone is no error, so closing twice changes nothing.
    if (entry == _stackQueue.end()) return handle;
    const int index = static_cast<int>(entry - _stackQueue.begin());
    _stackQueue.erase(entry);

    if (index == _currentIndex) {
        // The next waiting entry has moved into the freed place. If B is closed in A, B, S,
        // useQueue keeps index 1 and shows S, while without it index 0 shows A. With nothing
        // waiting, the minimum falls back to A, and closing the sole entry gives -1. At index 0
        // there is nothing below, so the queue is used either way.
        _currentIndex = useQueue || index == 0 ? std::min(index, CountAll() - 1) : index - 1;
        SwitchWindowsViews(true);
    } else if (index < _currentIndex) {
        // An entry below the current one has gone, so the index follows its window down and the
        // screen needs no switch.
        --_currentIndex;
    }
    return handle;
}

WindowHandle UIManager::Back() {
    // A window can refuse the step by returning false, and then the history stays as it is.
    if (_currentWindow && !_currentWindow->TryGoBack()) return {};
    return Close(CurrentHandle());
}

void UIManager::CloseAll() {
    if (_stackQueue.empty()) return;
    _stackQueue.clear();
    _currentIndex = -1;
    SwitchWindowsViews(true);
}

void UIManager::OpenLastWindow() {
    const auto& remembered = Service<LastWindows>().ByManager;
    const auto last = remembered.find(TypeName());
    // Awake has to have gathered the openers, or at() throws.
    if (last != remembered.end()) _windowOpeners.at(last->second.OpenerIndex)->Open(last->second.Data);
}

void UIManager::SetDesktop(UIWindow& newDesktop) {
    if (_currentWindow || _currentViewWindow) {
        return EngineLog::Error(
            "[Internal] - SetDesktop: Desktop replace is too late. Must be in the very beginnings before UIManager "
            "Awake get called");
    }
    _desktopWindow = newDesktop;
}

bool UIManager::ContainsUid(int uid) const {
    return std::any_of(_stackQueue.begin(), _stackQueue.end(),
                       [&](const HistoryItem& item) { return item.Uid == uid; });
}

WindowHandle UIManager::CurrentHandle() const {
    return _currentIndex < 0 ? DesktopHandle() : _stackQueue[_currentIndex].GetHandle();
}

UIWindow* UIManager::PrevWindow() const {
    if (_currentIndex < 0) return nullptr;
    return _currentIndex == 0 ? _desktopWindow : _stackQueue[_currentIndex - 1].Window;
}

std::string UIManager::ToString() const {
    std::string text;
    for (const HistoryItem& item : _stackQueue) {
        text += Format("{0:D3} {1} {2} data:{3}\n", item.Uid, item.GetHandle() == CurrentHandle() ? " ♦ " : " ○ ",
                       item.Window ? Replace(item.Window->Owner().Name(), "Window", "") : "", item.Data);
    }
    return text;
}

void UIManager::Awake() {
    // The openers get their manager here, before the desktop's opener may be used.
    SetUpWindowOpeners();
    // A desktop that is already set wins, then the opener has its chance, and a plain window is
    // made as the last resort.
    if (!_desktopWindow && !_desktopOpener.IsNull()) _desktopOpener.Open();
    if (!_desktopWindow) {
        Object& desktop = Object::Create("AutogeneratedDesktop", &Owner());
        desktop.SetAsFirstSibling();
        SetDesktop(desktop.Add<PlainWindow>());
    }
    Adopt(*_desktopWindow);
    // Both are set directly, as there is no earlier window to hide; from here on SetDesktop
    // refuses a change.
    _currentWindow = _currentViewWindow = _desktopWindow;
    _desktopWindow->ShowEntry(0, {}, false);
    Guarded("OnShow", [&] { OnShow(*_desktopWindow); });
}

void UIManager::Update() {
    _actionTimeline.Update();
    if (!Input::WentDown(Key::Escape) || (_currentWindow && !_currentWindow->TryGoBack())) return;
    IsOnDesktop() ? OnBackFromDesktop() : void(Back());
}

void UIManager::OnDestroy() {
    if (!_currentWindow) return;
    // By the window's object: asking an opener for its window would make the window of every opener not yet used.
    for (size_t index = 0; index < _windowOpeners.size(); ++index) {
        // A window that belongs to no opener matches nothing here, and the earlier record stays.
        if (_windowOpeners[index]->Original != &_currentWindow->Owner()) continue;
        Service<LastWindows>().ByManager[TypeName()] = {index, _currentWindowHistoryData};
        return;
    }
}

void UIManager::SetUpWindowOpeners() {
    const MetaValue self = Meta();
    const MetaType& openerType = TypeOf<OpenerRoot>();
    for (const MetaType* type = self.Type ? self.Type : &TypeOf<UIManager>(); type; type = type->Base) {
        // A base's part may begin at another address within the object, so the cast comes before
        // the field's offset is added.
        char* part = static_cast<char*>(self ? self.Type->Cast(self.Address, *type) : this);
        for (const MetaField& field : type->Fields) {
            if (!field.Type().IsA(openerType)) continue;
            _windowOpeners.push_back(static_cast<OpenerRoot*>(field.Type().Cast(part + field.Offset, openerType)));
            _windowOpeners.back()->_uiManager = this;
        }
    }
}

void UIManager::Adopt(UIWindow& window) {
    // The first manager to take a window keeps it.
    if (!window._manager) window._manager = this;
}

void UIManager::SwitchWindowsViews(bool closeWindow) {
    _currentWindow = CurrentHandle().Window();
    // A switch that has not yet read the history will show this too.
    if (_switchesEnded < _switchesStarted && !_switchHalfwayDone) return;
    // A running switch past its halfway point has already read the history, so a later change
    // needs a task of its own.
    Spawn(SwitchWindowsAsync(++_switchesStarted, closeWindow));
}

Task<> UIManager::SwitchWindowsAsync(int number, bool closeWindow) {
    // Counted on every way out, exceptions included, or the next switch would wait for good. The
    // handle covers a manager destroyed in the meantime.
    const ScopeExit end([self = Handle<UIManager>(this)] {
        if (self) ++self->_switchesEnded;
    });
    // Several changes in one frame are thereby shown by a single switch.
    co_await NextFrame();
    // Switch 3 waits until two have ended, so they run one at a time and in order.
    co_await WaitUntil([&] { return _switchesEnded == number - 1; });

    _switchHalfwayDone = false;
    if (const Handle<UIWindow> leaving = _currentViewWindow) {
        leaving->HideEntry(!closeWindow);
        // Checked again, because hiding may have destroyed the window.
        if (const float seconds = leaving ? leaving->AnimateHide() : 0; seconds > 0) co_await AnimationWait(seconds);
    }
    // Set before the window is shown, so that an Open called from ShowEntry or OnShow starts its
    // own switch and is not taken as already covered.
    _switchHalfwayDone = true;
    ShowCurrentEntry();
    if (const float seconds = _currentViewWindow ? _currentViewWindow->AnimateShow() : 0; seconds > 0) {
        co_await AnimationWait(seconds);
    }
    _switchHalfwayDone = false;
}

void UIManager::ShowCurrentEntry() {
    HistoryItem entry{_desktopWindow, {}, 0, true};
    if (_currentIndex >= 0) {
        // Copied before the mark is set, so the window hears false on its first showing and true
        // on a return. The copy also stays valid if ShowEntry changes the history.
        entry = _stackQueue[_currentIndex];
        _stackQueue[_currentIndex].WasShowed = true;
    }
    _currentViewWindow = entry.Window;
    _currentWindowHistoryData = entry.Data;
    UIWindow* window = entry.Window;
    if (!window) return;
    // If ShowEntry fails, neither the signal nor OnShow follows.
    if (!Guarded(window->Owner().Name(), [&] { window->ShowEntry(entry.Uid, entry.Data, entry.WasShowed); })) return;
    WindowSwitch.FireGuarded(*window);
    Guarded("OnShow", [&] { OnShow(*window); });
}

}  // namespace ui
