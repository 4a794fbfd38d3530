#pragma once

#include "services/outside/outside_services.h"

namespace services {

/// The desktop's crash reports: each lies in the player's folder, under "CrashReports".
class LocalCrashReports final : public ICrashReports {
public:
    static constexpr std::string_view kFolder = "CrashReports";

    /// Catches the crashes of this process from now on, and installs itself as the run's crash reports.
    static void Install(std::string_view saveFolder);

    void SetLogBufferSize(int lines) override;
    void SetCaptureExceptions(bool capture) override;
    void SetUserMetadata(const std::string& key, const std::string& value) override;
};

/// Sets a line of the metadata, where crash reports are installed.
void SetCrashMetadata(const std::string& key, const std::string& value);

}  // namespace services
