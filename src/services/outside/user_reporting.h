#pragma once

#include "engine/tasks/task.h"
#include "services/layer.h"

namespace services {

/// A player's report of a problem: what the player wrote, and what the report service collected on the device.
struct UserReport {
    struct NamedValue {
        std::string Name;
        std::string Value;
    };
    struct Attachment {
        std::string Title;
        std::string FileName;
        std::string ContentType;
        std::string Data;
    };

    /// The device's value of that name, when it gave one.
    std::optional<std::string> DeviceValue(std::string_view name) const;

    std::string ProjectIdentifier;
    std::string Summary;
    std::vector<NamedValue> DeviceMetadata;
    std::vector<NamedValue> Dimensions;
    std::vector<NamedValue> Fields;
    std::vector<Attachment> Attachments;
    std::vector<Bytes> Screenshots;  // PNG files
    std::string Log;                 // the recent lines, one a line with its level
};

/// Which transport of the report service carries the reports.
enum class EUserReportingPlatform : int32_t { Default, Async };

/// The report service's client: collects a report on the device and sends it.
class IUserReportingClient {
public:
    /// Each from 0 to 1.
    using Progress = std::function<void(float upload, float download)>;

    virtual ~IUserReportingClient() = default;

    virtual bool HasTransport(EUserReportingPlatform platform) const = 0;
    virtual void Configure(EUserReportingPlatform platform) = 0;
    /// The project of the service that the reports go to; empty where none is set.
    virtual std::string ProjectIdentifier() const = 0;
    /// Where the service answers for the project: its address and the path, or empty where no service is set.
    virtual std::string Endpoint(std::string_view path) const = 0;
    /// Completes on a later frame than the one that asked: a screenshot of the frame before, the log and the device.
    virtual Task<UserReport> CreateUserReport() = 0;
    /// True once the report is kept.
    virtual Task<bool> SendUserReport(UserReport report, Progress progress) = 0;
    /// Each frame.
    virtual void Update() {}

    bool IsSelfReporting = false;
    bool SendEventsToAnalytics = false;
};

/// The installed client, or else the desktop's: it keeps each report in a folder of its own under "Reports" in the
/// save folder, and also posts it to USER_REPORT_URL where that is set.
IUserReportingClient& UserReportingClient();

/// The desktop's client, on its own, for tests.
std::unique_ptr<IUserReportingClient> MakeDesktopUserReporting();

}  // namespace services
