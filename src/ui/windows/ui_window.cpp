/*
 * Links screens to the manager that shows them. A window finds its manager among its parents and
 * hands it each request to open, close or go back; the manager answers through ShowEntry and
 * HideEntry, which wrap the overridable Show and Hide. An opener is the manager's side of the same
 * path: it makes its window on first use, has the manager adopt it, then opens or closes it.
 * Neither keeps a flag for being open, as both compare themselves with the manager's current
 * window.
 */
#include "ui/windows/ui_window.h"

#include "engine/canvas/events/desk_input.h"
#include "engine/render/screen.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "ui/windows/ui_manager.h"

namespace ui {

void UIWindow::Describe(TypeBuilder<UIWindow>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_manager", &UIWindow::_manager)
        .With(WillFindAttribute("Will Find In Parents"))
        .Callable("Close", &UIWindow::Close)
        // Screen files bind no click events to methods, so a window's back button calls this as a command.
        .Callable("Back", [](UIWindow& window) { window.Manager().Back(); });
}

UIManager* UIWindow::FindManager() const {
    // Only a manager that was found is kept, so a window that was asked too early looks again on
    // the next call.
    if (!_manager) _manager = Owner().GetInParent<UIManager>();
    return _manager;
}

UIManager& UIWindow::Manager() const {
    if (!FindManager()) throw std::logic_error("The window " + Owner().Path() + " has no manager");
    return *_manager;
}

bool UIWindow::IsOpened() const {
    return FindManager() && _manager->CurrentWindow() == this;
}

void UIWindow::Close() {
    Manager().Close(GetHandle());
}

WindowHandle UIWindow::OpenWith(Boxed data, EOpenType openType) {
    return Manager().Open(*this, std::move(data), openType);
}

void UIWindow::WindowRebindAll() {
    const auto found = Owner().GetAllInChildren<APropertyBindableBehaviour>();
    // Copied into handles because a rebind may destroy a model further down the list; its handle
    // then reads null and is skipped.
    for (APropertyBindableBehaviour* model :
         std::vector<Handle<APropertyBindableBehaviour>>(found.begin(), found.end())) {
        if (model) &model->Owner() == &Owner() ? model->MakeBindReadyAndRebindAll() : model->RebindAll();
    }
}

std::string UIWindow::ToString() const {
    return Format("{0}({1}), is opened {2}{3}", Owner().Name(), TypeName(), IsOpened(),
                  _historyData.HasValue() ? Format(", data {0}", _historyData) : "");
}

void UIWindow::Show(bool) {
    Owner().SetActive(true);
    if (ReadyForBind()) WindowRebindAll();
}

void UIWindow::Hide(bool) {
    Owner().SetActive(false);
}

// The uid and data are stored before Show runs, so an override can already read HistoryData() and
// GetHandle() for the new entry.
void UIWindow::ShowEntry(int16_t uid, Boxed data, bool fromHistory) {
    _uid = uid;
    _historyData = std::move(data);
    // The battle holds the mouse for aiming, and a window opened over it would get no pointer to be used with.
    if (uid != 0) Owner().GetOrAdd<FreeCursor>();
    Guarded(Owner().Name(), [&] { Show(fromHistory); });
    // Repeats what the base Show does, for an override that never calls it.
    Owner().SetActive(true);
}

// Leaves the uid and data alone: GetHandle() goes on naming the entry shown last until the next
// ShowEntry.
void UIWindow::HideEntry(bool toHistory) {
    Guarded(Owner().Name(), [&] { Hide(toHistory); });
    Owner().SetActive(false);
}

void OpenerRoot::Describe(TypeBuilder<OpenerRoot>& type) {
    type.Base<ObjectTemplate>();
}

UIWindow& OpenerRoot::GetInstance() {
    if (IsNull()) throw std::logic_error("The manager's file names no window for this opener");
    if (!Original) Original = Instantiate(&_uiManager->WindowsContainer(), EActivation::Inactive);
    UIWindow& window = Original->Require<UIWindow>();
    if (_uiManager) _uiManager->Adopt(window);
    return window;
}

// A manager's file may name no window for an opener: such an opener is never on view and closes nothing, where
// following the missing window would fail every screen that asks after it.
bool OpenerRoot::IsOpened() {
    // Asking has a cost: for a template not used yet, GetInstance makes the window just to compare
    // it.
    return !IsNull() && &GetInstance() == _uiManager->CurrentWindow();
}

bool OpenerRoot::IsPrevWindow() {
    return !IsNull() && &GetInstance() == _uiManager->PrevWindow();
}

WindowHandle OpenerRoot::Open(Boxed data, EOpenType openType) {
    return _uiManager->Open(GetInstance(), std::move(data), openType);
}

void OpenerRoot::Close() {
    if (!IsNull()) GetInstance().Close();
}

void OpenerRoot::RebindAll() {
    if (IsOpened()) GetInstance().WindowRebindAll();
}

void DesktopOpener::Open() {
    _uiManager->SetDesktop(GetInstance());
}

void PlainWindow::Describe(TypeBuilder<PlainWindow>& type) {
    type.Base<UIWindow>().Named("SimpleOpenUIWindow");
}

void UIWindowContentScaler::Describe(TypeBuilder<UIWindowContentScaler>& type) {
    type.Field("DisabledSafeAreaSize", &UIWindowContentScaler::DisabledSafeAreaSize);
}

void UIWindowContentScaler::Awake() {
    // A 1920 by 1080 screen gives 1.78 and is inset; 2400 by 1080 gives 2.22 and keeps its full
    // width.
    if (static_cast<float>(Screen::Width()) / Screen::Height() > NoSafeAreaRatio) return;
    RectTransform& rect = RectTransform::Of(Owner());
    rect.SetOffsets({DisabledSafeAreaSize, rect.OffsetMin().y}, {-DisabledSafeAreaSize, rect.OffsetMax().y});
}

}  // namespace ui
