/*
 * Shows the newest log lines in an overlay, one data store row per line. Whether it is offered and
 * open lives in a shared service, which the static Init and Shut change without reaching a console
 * object. Update therefore compares that state and the log's version with what it last saw, and
 * rebinds when they differ.
 */
#include "ui/debug/debug_console.h"

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/input/input.h"
#include "engine/log_history.h"
#include "engine/types/type_builder.h"
#include "ui/binding/data_store.h"

namespace ui {
namespace {

constexpr size_t kConsoleLines = 400;
constexpr size_t kDefaultLines = 200;
constexpr int kShownLines = 150;  // the newest, so that a refresh stays cheap
constexpr float kRefreshSeconds = 0.25f;
constexpr Key kToggleKey = Key::F2;

// Toggle sets Open without looking at Initialised, so Open alone does not mean that the console
// shows; IsOpen asks for both.
struct ConsoleState {
    bool Initialised = false;
    bool Open = false;
};

ConsoleState& State() {
    return Service<ConsoleState>();
}

struct ShownLine {
    bool operator==(const ShownLine&) const = default;

    uint64_t Number = 0;  // so that a repeated text is a row of its own
    ELogSeverity Severity = ELogSeverity::Info;
    std::string Text;
};

}  // namespace

void DebugConsole::Describe(TypeBuilder<DebugConsole>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Bindable("IsAvailable", &DebugConsole::IsAvailable)
        .Bindable("IsOpen", &DebugConsole::IsOpen)
        .Bindable("Lines", &DebugConsole::Lines)
        .Bindable("LineCount", &DebugConsole::LineCount)
        .Callable("Toggle", &DebugConsole::Toggle)
        .Callable("Close", &DebugConsole::Close)
        .Callable("Clear", &DebugConsole::Clear);
}

void DebugConsole::Init(bool open) {
    LogHistory::Keep(ELogSeverity::Info, kConsoleLines);
    State().Initialised = true;
    // Init(false) leaves a console open that was open already.
    State().Open = State().Open || open;
}

void DebugConsole::Shut() {
    // The reset comes first, because KeepDefaultHistory does nothing while Initialised is set.
    State() = {};
    KeepDefaultHistory();
}

bool DebugConsole::IsInitialised() {
    return State().Initialised;
}

void DebugConsole::KeepDefaultHistory() {
    if (!State().Initialised) LogHistory::Keep(ELogSeverity::Info, kDefaultLines);
}

bool DebugConsole::IsOpen() const {
    return State().Initialised && State().Open;
}

Collection DebugConsole::Lines() const {
    const std::vector<LogHistory::Line> lines = LogHistory::Lines();
    const uint64_t newest = LogHistory::Version();
    std::vector<ShownLine> shown;
    for (auto line = lines.rbegin(); line != lines.rend() && std::ssize(shown) < kShownLines; ++line) {
        // Rows run from the newest line back: with Version at 1000 they are numbered 1000, 999,
        // 998. A line keeps its number between refreshes as long as Version grows by one per line.
        shown.push_back({newest - shown.size(), line->Severity, line->Text});
    }
    return Collection::Of<BindableDataStore>(shown, [](BindableDataStore& row, const ShownLine& line) {
        row.SetValue("Level", std::string(SeverityLabel(line.Severity)));
        row.SetValue("Text", line.Text);
        row.MakeBindReadyAndRebindAll();
    });
}

// Counts all lines held, so it can exceed the rows that Lines returns.
int DebugConsole::LineCount() const {
    return static_cast<int>(LogHistory::Lines().size());
}

void DebugConsole::Toggle() {
    State().Open = !State().Open;
    RebindAll();
}

void DebugConsole::Close() {
    State().Open = false;
    RebindAll();
}

void DebugConsole::Clear() {
    LogHistory::Clear();
    RebindAll();
}

void DebugConsole::Update() {
    if (IsAvailable() && Input::WentDown(kToggleKey)) State().Open = !State().Open;
    // The switch is thrown by screens that know nothing of this overlay.
    if (IsAvailable() != _wasAvailable || IsOpen() != _wasOpen) {
        _wasAvailable = IsAvailable();
        _wasOpen = IsOpen();
        RebindAll();
        return;
    }
    if (!IsOpen() || LogHistory::Version() == _shownVersion) return;
    // Returning before _shownVersion is stored keeps the change pending: after a refresh at 10.0
    // s, a line logged at 10.1 s appears with the first Update from 10.25 s on.
    if (Time::UnscaledNow() - _lastRefresh < kRefreshSeconds) return;
    _lastRefresh = Time::UnscaledNow();
    _shownVersion = LogHistory::Version();
    RebindProperty({"Lines", "LineCount"});
}

}  // namespace ui
