/*
 * Writes a text report when the process dies of a fatal signal or of std::terminate. Ordinary code
 * prepares everything in advance: Install fixes the path and the header, SetUserMetadata renders
 * the metadata to text, and a print listener keeps the latest log lines in a ring. WriteReport
 * then only copies these buffers to a file with plain system calls, since a crash may interrupt a
 * thread that holds a lock or is inside the allocator. Settings, with its mutex, belongs to the
 * ordinary side, while Prepared is what both sides share, largely through atomics.
 */
#include "engine/platform/crash_reporter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/platform/files.h"
#include "engine/version.h"

namespace engine {
namespace {

constexpr size_t kLineBytes = 512;
constexpr size_t kMetadataBytes = 4096;
constexpr size_t kPathBytes = 4096;
constexpr size_t kHeaderBytes = 256;
constexpr size_t kAlternateStackBytes = 64 * 1024;
constexpr int kBacktraceFrames = 64;
// ReviewEarlierReports knows reports by this prefix and the extension, so files named otherwise
// are neither announced nor deleted. The marker file must not match both.
constexpr std::string_view kPrefix = "crash-";
constexpr std::string_view kExtension = ".txt";
constexpr std::string_view kLoggedMarker = "last_logged";
constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The text has no terminator and is cut at kLineBytes; `Length` says how much of it counts.
struct PrintedLine {
    std::array<char, kLineBytes> Text{};
    std::atomic<size_t> Length = 0;
};

/// What a crash writes, kept ready in static storage: the handler allocates nothing and takes no lock.
struct Prepared {
    std::array<char, kPathBytes> Path{};  // empty until installed
    std::array<char, kHeaderBytes> Header{};
    size_t HeaderLength = 0;
    std::array<std::array<char, kMetadataBytes>, 2> Metadata{};  // one is read while the other is rewritten
    std::array<std::atomic<size_t>, 2> MetadataLength{};
    std::atomic<int> CurrentMetadata = 0;
    std::array<PrintedLine, CrashReporter::kMostLogLines> Lines{};
    // Counts every line ever kept, not those in the ring. The line with count n lies in slot n
    // modulo the size of `Lines`.
    std::atomic<uint32_t> LinesPrinted = 0;
    std::atomic<int> LogLines = CrashReporter::kDefaultLogLines;
    std::atomic<bool> CaptureExceptions = false;
    std::atomic<bool> Written = false;
    alignas(16) std::array<char, kAlternateStackBytes> AlternateStack{};  // a stack is aligned, also for the sanitizers
};

/// Never destroyed: a crash may come during the exit.
Prepared& Ready() {
    // Install calls this before it sets the handlers, so the allocation is over by the time a
    // handler asks for it.
    static Prepared* const prepared = new Prepared();
    return *prepared;
}

/// What changes only outside a crash.
struct Settings {
    // Never taken in a handler: the crashing thread might hold it already and would wait for
    // itself.
    std::mutex Mutex;
    bool Installed = false;
    std::vector<std::pair<std::string, std::string>> Metadata;
};

Settings& TheSettings() {
    static Settings* const settings = new Settings();
    return *settings;
}

// From here to the handlers, only what is safe within a signal handler.

void Put(int file, const char* text, size_t length) {
    // write may take only a part of the text or be interrupted by a signal, so it goes on from
    // where it stopped. Any other failure drops the rest, as there is nobody to tell.
    while (length > 0) {
        const ssize_t written = write(file, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void Put(int file, std::string_view text) {
    Put(file, text.data(), text.size());
}

/// Writes `value` with at least `digits` digits.
void PutNumber(int file, int64_t value, int digits = 1) {
    std::array<char, 24> text{};
    size_t at = text.size();
    const bool negative = value < 0;
    // Negating after the conversion to unsigned also works for the lowest int64_t, which has no
    // positive counterpart.
    uint64_t rest = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Fills the buffer from its end and keeps the first place free for the sign. The value 7 with
    // two digits writes '7', then '0' since a digit is still owed, and gives "07".
    do {
        text[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
        --digits;
    } while ((rest > 0 || digits > 0) && at > 1);
    if (negative) text[--at] = '-';
    Put(file, text.data() + at, text.size() - at);
}

/// "2026-12-31 00:16:33 UTC", from the seconds since 1970 (days to the civil date after H. Hinnant's algorithm).
void PutUtc(int file, int64_t seconds) {
    constexpr int64_t kSecondsADay = 86400;
    // Rounds down also before 1970: -1 gives day -1, and `ofDay` becomes 86399, which is 23:59:59.
    const int64_t days = (seconds >= 0 ? seconds : seconds - kSecondsADay + 1) / kSecondsADay;
    const int64_t ofDay = seconds - days * kSecondsADay;
    // Counts the days from 1 March of the year 0. With years that begin in March the leap day
    // comes last, so it shifts no month. Day 0 becomes 719468, which is era 4, year 369 of the era
    // and day 306 of that year.
    const int64_t shifted = days + 719468;
    const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int64_t dayOfEra = shifted - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. Day 306 gives month 10 and day 1; 10 - 9 is January, and
    // January and February belong to the next civil year: 369 + 1600 + 1 = 1970.
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    PutNumber(file, year, 4);
    Put(file, "-");
    PutNumber(file, month, 2);
    Put(file, "-");
    PutNumber(file, day, 2);
    Put(file, " ");
    PutNumber(file, ofDay / 3600, 2);
    Put(file, ":");
    PutNumber(file, ofDay / 60 % 60, 2);
    Put(file, ":");
    PutNumber(file, ofDay % 60, 2);
    Put(file, " UTC");
}

void WriteReport(std::string_view cause, std::string_view what) {
    Prepared& ready = Ready();
    // Does nothing before Install has set a path. The exchange lets only the first caller through,
    // so the SIGABRT that follows OnTerminate, or a crash in a second thread, does not overwrite
    // the report.
    if (ready.Path[0] == '\0' || ready.Written.exchange(true)) return;
    const int file = open(ready.Path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return;
    Put(file, ready.Header.data(), ready.HeaderLength);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    Put(file, "Time: ");
    PutUtc(file, now.tv_sec);
    Put(file, "\nCause: ");
    Put(file, cause);
    if (!what.empty()) {
        Put(file, "\nException: ");
        Put(file, what);
    }

    Put(file, "\n\nMetadata:\n");
    // Loaded once, so that the text and its length come from the same buffer even if another
    // thread switches them meanwhile.
    const int metadata = ready.CurrentMetadata.load();
    Put(file, ready.Metadata.at(metadata).data(), ready.MetadataLength.at(metadata).load());

    const uint32_t printed = ready.LinesPrinted.load();
    const uint32_t wanted = std::clamp(ready.LogLines.load(), 0, CrashReporter::kMostLogLines);
    const uint32_t shown = std::min(printed, wanted);
    Put(file, "\nLog, the last ");
    PutNumber(file, shown);
    Put(file, " lines:\n");
    // With 1000 lines printed and 50 wanted, this runs from 950 to 999, oldest first. `shown` is
    // never more than `printed`, so the start does not fall below zero.
    for (uint32_t index = printed - shown; index != printed; ++index) {
        const PrintedLine& line = ready.Lines.at(index % ready.Lines.size());
        Put(file, line.Text.data(), std::min(line.Length.load(), line.Text.size()));
        Put(file, "\n");
    }

    Put(file, "\nBacktrace:\n");
    std::array<void*, kBacktraceFrames> frames{};
    // Loaded ahead at installation, so that it allocates nothing now; the symbols go straight to the file.
    const int depth = backtrace(frames.data(), kBacktraceFrames);
    backtrace_symbols_fd(frames.data(), depth, file);
    // The file is complete and closed before anything goes to stderr, so trouble there cannot cost
    // the report.
    close(file);

    // Also where a terminal or a test's log sees it.
    Put(STDERR_FILENO, "error: ");
    Put(STDERR_FILENO, cause);
    Put(STDERR_FILENO, "; the crash report lies at ");
    Put(STDERR_FILENO, ready.Path.data(), std::strlen(ready.Path.data()));
    Put(STDERR_FILENO, "\n");
    backtrace_symbols_fd(frames.data(), depth, STDERR_FILENO);
}

std::string_view SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "signal SIGSEGV (invalid memory access)";
        case SIGBUS: return "signal SIGBUS (bus error)";
        case SIGFPE: return "signal SIGFPE (arithmetic error)";
        case SIGILL: return "signal SIGILL (illegal instruction)";
        case SIGABRT: return "signal SIGABRT (aborted)";
        default: return "a fatal signal";
    }
}

void OnFatalSignal(int signal) {
    WriteReport(SignalName(signal), {});
    // The handler was reset to the default on entry, so the process dies of the same signal, as without a report.
    raise(signal);
}

// The handlers end here.

[[noreturn]] void OnTerminate() {
    // This runs as ordinary code and not in a signal handler, so it may allocate.
    std::string what;
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            what = error.what();
        } catch (...) {
            what = "an exception of unknown type";
        }
    }
    // The cause tells of an uncaught exception even when its text is not to be captured. Without
    // an exception, or with an empty text, it is just "terminated".
    WriteReport(what.empty() ? "terminated" : "uncaught exception",
                Ready().CaptureExceptions ? std::string_view(what) : std::string_view());
    std::abort();
}

/// Makes a text fit on one line of the report.
std::string OneLine(std::string_view text) {
    std::string line(text);
    // Taken as unsigned, the bytes of UTF-8 letters lie above ' ' and stay; as a signed char they
    // would be negative and turn into spaces.
    std::replace_if(line.begin(), line.end(), [](unsigned char letter) { return letter < ' '; }, ' ');
    return line;
}

// Cuts the text to leave room for the terminator, so `target` must not be empty. `length` does not
// count the terminator.
void CopyInto(std::span<char> target, std::string_view text, size_t& length) {
    length = std::min(text.size(), target.size() - 1);
    std::copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(length), target.begin());
    target[length] = '\0';
}

void PrepareMetadata(const Settings& settings) {
    std::string text;
    for (const auto& [key, value] : settings.Metadata) text.append(key).append(": ").append(value).append("\n");
    Prepared& ready = Ready();
    // Fills the buffer that is not in use, sets its length, and switches last: a crash at any
    // point finds one complete text. Callers hold the settings' mutex, which keeps two writers off
    // the same buffer.
    const int next = 1 - ready.CurrentMetadata.load();
    size_t length = 0;
    CopyInto(ready.Metadata.at(next), text, length);
    ready.MetadataLength.at(next) = length;
    ready.CurrentMetadata = next;
}

void KeepPrintedLine(std::string_view text) {
    Prepared& ready = Ready();
    const uint32_t index = ready.LinesPrinted.load();
    PrintedLine& line = ready.Lines.at(index % ready.Lines.size());
    // A crash during the copy finds an empty line here rather than a mix of the old and the new
    // text. The count goes up last, once the line is whole.
    line.Length = 0;
    const size_t length = std::min(text.size(), line.Text.size());
    std::copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(length), line.Text.begin());
    line.Length = length;
    ready.LinesPrinted = index + 1;
}

bool IsReport(std::string_view name) {
    return name.starts_with(kPrefix) && name.ends_with(kExtension);
}

/// Tells of the reports that the log has not named yet, and removes the oldest beyond those kept.
void ReviewEarlierReports(const std::string& folder) {
    std::vector<std::string> reports = Files::List(folder);
    std::erase_if(reports, [](const std::string& name) { return !IsReport(name); });
    const std::string marker = Files::Combine(folder, kLoggedMarker);
    const std::string lastLogged = Files::TryReadText(marker).value_or("");
    for (const std::string& name : reports) {
        // Names compare as text, which orders them by time because they begin with the date. An
        // absent marker reads as "", so every report counts as new.
        if (name > lastLogged) EngineLog::Warning("A crash left its report at " + Files::Combine(folder, name));
    }
    if (!reports.empty() && reports.back() > lastLogged) Files::WriteText(marker, reports.back());
    // If 10 were kept and 12 lay here, indexes 0 and 1 would go. Adding on the left, instead of
    // subtracting from the size, avoids wrapping below zero when there are fewer reports than
    // that. The list must be sorted, oldest first.
    for (size_t index = 0; index + CrashReporter::kKeptReports < reports.size(); ++index) {
        Files::Delete(Files::Combine(folder, reports[index]));
    }
}

/// "crash-20261231-001633-4242.txt": the names sort by the start of their run.
std::string ReportName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &utc);
    // The process id keeps apart two runs that start within the same second.
    return std::string(kPrefix) + stamp.data() + "-" + std::to_string(getpid()) + std::string(kExtension);
}

void CatchFatalEnds() {
    Prepared& ready = Ready();
    stack_t alternate{};
    alternate.ss_sp = ready.AlternateStack.data();
    alternate.ss_size = ready.AlternateStack.size();
    sigaltstack(&alternate, nullptr);  // so that a stack overflow still gets its report
    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    // SA_RESETHAND restores the default action on entry, on which OnFatalSignal relies to end the
    // process; SA_ONSTACK makes the handler use the alternate stack.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
    std::array<void*, 1> frame{};
    backtrace(frame.data(), 1);  // loads what it needs now rather than during a crash
    // Must happen only once, or every log line would be kept twice; `Installed` sees to that.
    EngineLog::AddPrintListener(KeepPrintedLine);
}

}  // namespace

void CrashReporter::Install(std::string_view folder) {
    Settings& settings = TheSettings();
    const std::scoped_lock lock(settings.Mutex);
    const std::string reports(folder);
    Files::CreateFolder(reports);
    ReviewEarlierReports(reports);

    const std::string path = Files::Combine(reports, ReportName());
    // CopyInto would silently cut a longer path and the report would land elsewhere. The check
    // comes before `Ready()` is touched, so a throw leaves an earlier installation as it was.
    if (path.size() >= kPathBytes) throw FileError("The folder of crash reports has too long a path: " + reports);
    Prepared& ready = Ready();
    const std::string header = "Crash report of " + OneLine(program_invocation_short_name) + " " +
                               std::string(Version()) + ", process " + std::to_string(getpid()) + "\n";
    CopyInto(ready.Header, header, ready.HeaderLength);
    size_t length = 0;
    // The path goes in after the header, because a non-empty path is what allows WriteReport to
    // write.
    CopyInto(ready.Path, path, length);
    // A second Install only moves later reports to another folder; the handlers and the listener
    // stay.
    if (!std::exchange(settings.Installed, true)) CatchFatalEnds();
}

bool CrashReporter::IsInstalled() {
    const std::scoped_lock lock(TheSettings().Mutex);
    return TheSettings().Installed;
}

// Empty before Install. The file itself appears only with a crash.
std::string CrashReporter::ReportPath() {
    const std::scoped_lock lock(TheSettings().Mutex);
    return Ready().Path.data();
}

void CrashReporter::SetLogBufferSize(int lines) {
    // Limits only what a report shows. The ring keeps kMostLogLines in any case, so a higher limit
    // also covers lines printed before the call.
    Ready().LogLines = std::clamp(lines, 0, kMostLogLines);
}

void CrashReporter::SetCaptureExceptions(bool capture) {
    Ready().CaptureExceptions = capture;
}

// Works before Install too, since the text is rendered into the static buffers either way. A known
// key keeps its place and gets the new value.
void CrashReporter::SetUserMetadata(std::string_view key, std::string_view value) {
    Settings& settings = TheSettings();
    const std::scoped_lock lock(settings.Mutex);
    auto& metadata = settings.Metadata;
    const auto found =
        std::find_if(metadata.begin(), metadata.end(), [&](const auto& each) { return each.first == key; });
    if (found != metadata.end()) {
        found->second = OneLine(value);
    } else {
        metadata.emplace_back(OneLine(key), OneLine(value));
    }
    PrepareMetadata(settings);
}

}  // namespace engine
