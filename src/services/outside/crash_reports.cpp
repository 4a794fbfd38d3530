/*
 * Passes log size, exception capture and metadata on to the engine's static CrashReporter. The
 * object that Install puts into the shared OutsideServices holds no state of its own;
 * SetCrashMetadata reaches the reporter only through that entry.
 */
#include "services/outside/crash_reports.h"

#include "engine/frame/runtime.h"
#include "engine/platform/crash_reporter.h"
#include "engine/platform/files.h"

namespace services {

void LocalCrashReports::Install(std::string_view saveFolder) {
    CrashReporter::Install(Files::Combine(saveFolder, kFolder));
    Service<OutsideServices>().CrashReports = std::make_shared<LocalCrashReports>();
}

void LocalCrashReports::SetLogBufferSize(int lines) {
    CrashReporter::SetLogBufferSize(lines);
}

void LocalCrashReports::SetCaptureExceptions(bool capture) {
    CrashReporter::SetCaptureExceptions(capture);
}

void LocalCrashReports::SetUserMetadata(const std::string& key, const std::string& value) {
    CrashReporter::SetUserMetadata(key, value);
}

void SetCrashMetadata(const std::string& key, const std::string& value) {
    // With nothing installed the pair is dropped, not kept for a later Install.
    if (const auto& reports = Service<OutsideServices>().CrashReports) reports->SetUserMetadata(key, value);
}

}  // namespace services
