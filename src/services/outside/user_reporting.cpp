/*
 * Collects a player's problem report, writes it to the save folder and, where an address is set,
 * posts it as a web form. CreateUserReport gathers the project, log, device values and a
 * screenshot; the caller may add to that report before passing it to SendUserReport. Sending
 * writes the local copy first and only then goes to the network, so a failed post still leaves the
 * files. UserReportingClient picks between an installed client and the desktop one.
 */
#include "services/outside/user_reporting.h"

#include "engine/calendar/date_time.h"
#include "engine/log_history.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/http.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/text/strings.h"
#include "framework/text/string_extensions.h"
#include "gamedata/runtime/build_info.h"
#include "services/outside/outside_services.h"

namespace services {
namespace {

constexpr std::string_view kAddressSetting = "USER_REPORT_URL";
constexpr std::string_view kProjectSetting = "USER_REPORT_PROJECT";
constexpr std::string_view kReportsFolder = "Reports";
constexpr size_t kLogLines = 200;

/// Only letters, digits, dots, dashes and underscores, so that a name from a report never leaves its folder.
std::string SafeFileName(std::string_view name) {
    // Each refused byte becomes one underscore, so "a/b c.txt" turns into "a_b_c.txt" and the
    // length stays the same.
    std::string safe;
    for (const char letter : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        const bool kept =
            std::isalnum(static_cast<unsigned char>(letter)) || letter == '.' || letter == '-' || letter == '_';
        safe.push_back(kept ? letter : '_');
    }
    // Names such as "." and ".." pass the filter above but mean folders, so a name of dots alone
    // is replaced, as is an empty one.
    if (safe.empty() || safe.find_first_not_of('.') == std::string::npos) safe = "attachment";
    return safe;
}

// Builds the text of report.txt. The log, screenshots and attachments are left out because Keep
// writes them as files of their own.
std::string Describe(const UserReport& report) {
    std::string text = "Summary: " + report.Summary + "\nProject: " + report.ProjectIdentifier + "\n";
    const auto section = [&](std::string_view title, const std::vector<UserReport::NamedValue>& values) {
        text.append("\n").append(title).append(":\n");
        for (const auto& [name, value] : values) text.append(name).append(": ").append(value).append("\n");
    };
    section("Dimensions", report.Dimensions);
    section("Fields", report.Fields);
    section("Device", report.DeviceMetadata);
    return text;
}

// Flattens the report into name=value pairs joined by "&". Name and value are encoded separately,
// so an "&" or "=" typed by the player cannot split a pair. The three lists share one level
// without a prefix: a name that stands in two of them is sent twice, and several screenshots
// repeat the name "Screenshot".
std::string EncodeForm(const UserReport& report) {
    std::vector<std::string> pairs;
    const auto add = [&](std::string_view name, std::string_view value) {
        pairs.push_back(UrlEncode(name) + "=" + UrlEncode(value));
    };
    add("Project", report.ProjectIdentifier);
    add("Summary", report.Summary);
    for (const auto* values : {&report.DeviceMetadata, &report.Dimensions, &report.Fields}) {
        for (const auto& [name, value] : *values) add(name, value);
    }
    add("Log", report.Log);
    for (const auto& attachment : report.Attachments) add("Attachment." + attachment.FileName, attachment.Data);
    for (const Bytes& screenshot : report.Screenshots) {
        // PNG data is binary, so it travels as Base64 text. The view is given its size because the
        // bytes may contain zeros.
        add("Screenshot", StringExtensions::ToBase64(
                              std::string_view(reinterpret_cast<const char*>(screenshot.data()), screenshot.size())));
    }
    return Join("&", pairs);
}

/// Keeps each report in a folder of its own, and posts it where the deployment names an address.
class DesktopUserReporting final : public IUserReportingClient {
public:
    bool HasTransport(EUserReportingPlatform platform) const override {
        return platform == EUserReportingPlatform::Default;
    }

    void Configure(EUserReportingPlatform) override {}

    std::string ProjectIdentifier() const override { return Deployment::Get(kProjectSetting); }

    // Adds a slash only where the address lacks one: "host/api" and "host/api/" both give
    // "host/api/form" for the path "form".
    std::string Endpoint(std::string_view path) const override {
        std::string address = Deployment::Get(kAddressSetting);
        if (address.empty()) return {};
        if (!address.ends_with('/')) address.push_back('/');
        return address + std::string(path);
    }

    Task<UserReport> CreateUserReport() override {
        co_await NextFrame();  // so that the frame of the request draws as it is, and the player sees the report coming
        UserReport report;
        report.ProjectIdentifier = ProjectIdentifier();
        report.Log = LogHistory::Text(kLogLines);
        report.DeviceMetadata = DeviceMetadata();
        // A failed capture costs only the picture; the report is still returned with its log and
        // device values.
        try {
            report.Screenshots.push_back(Graphics::CaptureScreen()->EncodePng());
        } catch (const std::exception& error) {
            EngineLog::Info(std::string("[UserReporting] - no screenshot: ") + error.what());
        }
        co_return report;
    }

    // Returns false when the local copy cannot be written, and then nothing is posted. With an
    // address set, the result is that of the post, so false can also mean that the report lies in
    // its folder but the server did not accept it. The progress callback is called without a check
    // and must not be empty.
    Task<bool> SendUserReport(UserReport report, Progress progress) override {
        try {
            Keep(report);
        } catch (const std::exception& error) {
            EngineLog::Error(std::string("[UserReporting] - the report could not be kept: ") + error.what());
            co_return false;
        }
        // The post goes to the setting exactly as it stands, without the slash or path that
        // Endpoint adds.
        const std::string address = Deployment::Get(kAddressSetting);
        if (address.empty()) {
            // Both shares jump to 1, so that a caller showing progress sees it complete even
            // though nothing was sent.
            progress(1, 1);
            co_return true;  // kept, and nothing is sent where no address is set
        }
        HttpCall call =
            HttpClient().Send(HttpRequest::Post(address, EncodeForm(report), "application/x-www-form-urlencoded"));
        progress(1, 0);  // the request goes out whole before its answer comes
        // Checks once a frame and yields in between, so the game keeps running while the answer is
        // on its way.
        while (!call.Poll()) {
            progress(1, call.Progress());
            co_await NextFrame();
        }
        progress(1, 1);
        co_return call.Poll()->IsSuccess();
    }

private:
    static std::vector<UserReport::NamedValue> DeviceMetadata() {
        // DeviceValue finds entries by these exact names, so renaming one makes a look-up by the
        // old name return nullopt. Numbers are stored as text: a display of 1920 by 1080 becomes
        // "1920x1080".
        const Device& device = Device::Current();
        return {{"Platform", device.OperatingSystem},
                {"Version", gamedata::BuildInfo::Version()},
                {"DeviceModel", device.Model},
                {"DeviceType", device.Type},
                {"Processor", device.ProcessorType},
                {"ProcessorCount", std::to_string(device.ProcessorCount)},
                {"SystemMemorySize", std::to_string(device.SystemMemorySize)},
                {"GraphicsDeviceName", device.GraphicsDeviceName},
                {"GraphicsDeviceVendor", device.GraphicsDeviceVendor},
                {"ScreenSize", std::to_string(device.DisplayWidth) + "x" + std::to_string(device.DisplayHeight)},
                {"Language", device.LanguageCode}};
    }

    /// One folder a report, named by the time it was sent.
    static void Keep(const UserReport& report) {
        const std::string parent = Files::Combine(Folders::Save(), kReportsFolder);
        const std::string stamp = DateTime::UtcNow().ToString("yyyy-MM-dd_HH-mm-ss-fff");
        std::string folder = Files::Combine(parent, stamp);
        // Two reports can share a millisecond. If the stamp's folder exists, the next tries are
        // the stamp with "_2", then "_3", until a free name is found, so an earlier report is not
        // overwritten.
        for (int copy = 2; Files::Exists(folder); ++copy)
            folder = Files::Combine(parent, Format("{0}_{1}", stamp, copy));
        Files::WriteText(Files::Combine(folder, "report.txt"), Describe(report));
        Files::WriteText(Files::Combine(folder, "log.txt"), report.Log);
        for (size_t index = 0; index < report.Screenshots.size(); ++index) {
            // File numbers start at 1: the screenshot at index 0 becomes screenshot_1.png.
            Files::Write(Files::Combine(folder, Format("screenshot_{0}.png", index + 1)), report.Screenshots[index]);
        }
        for (const auto& attachment : report.Attachments) {
            Files::WriteText(Files::Combine(folder, SafeFileName(attachment.FileName)), attachment.Data);
        }
        EngineLog::Info("[UserReporting] - the report is kept in " + folder);
    }
};

}  // namespace

// Compares names exactly, case included, and returns the first match if a name occurs twice.
std::optional<std::string> UserReport::DeviceValue(std::string_view name) const {
    for (const auto& [key, value] : DeviceMetadata) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::unique_ptr<IUserReportingClient> MakeDesktopUserReporting() {
    return std::make_unique<DesktopUserReporting>();
}

IUserReportingClient& UserReportingClient() {
    // Looked up on each call, so a client installed later takes over from the desktop's.
    // References should therefore not be held across an installation.
    if (const auto& installed = Service<OutsideServices>().UserReporting) return *installed;
    // A type local to this function gives the desktop client a slot that no other code can name.
    struct Desktop {
        std::unique_ptr<IUserReportingClient> Client = MakeDesktopUserReporting();
    };
    return *Service<Desktop>().Client;
}

}  // namespace services
