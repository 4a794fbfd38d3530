#pragma once

// The outside services that a phone has and a desktop has not. Where one is absent, its wrapper answers at once that
// it is unavailable.

#include "engine/tasks/task.h"
#include "services/layer.h"

namespace services {

class IUserReportingClient;

using TextMap = std::map<std::string, std::string>;

/// Shows rewarded videos.
class IAdsService {
public:
    enum class ENotice : uint8_t { Initialized, Rewarded, Closed, Ended, ShowFailed, LoadFailed, Other };

    virtual ~IAdsService() = default;
    virtual void Init(const std::string& appKey) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    /// With the placement that it concerns, or else with its details.
    Signal<ENotice, const std::string&> Noticed;
};

/// Tells where installations come from.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Start(const std::string& devKey) = 0;
    virtual std::string DeviceId() = 0;
    virtual void SendEvent(const std::string& name, const TextMap& values) = 0;
    virtual void SetUninstallToken(const std::string& token) = 0;

    /// The notice's name ("onConversionDataSuccess") and its text.
    Signal<const std::string&, const std::string&> Noticed;
};

class ISocialLoginService {
public:
    struct Answer {
        bool Cancelled = false;
        std::string Error;
        TextMap Values;
    };

    virtual ~ISocialLoginService() = default;
    virtual void Init() = 0;
    virtual Task<Answer> LogIn(std::string readPermission) = 0;
    virtual Task<Answer> Query(std::string graphPath) = 0;
};

class IPlatformGamesService {
public:
    virtual ~IPlatformGamesService() = default;
    virtual Task<bool> Authenticate() = 0;
    virtual bool IsAuthenticated() = 0;
    virtual std::string UserId() = 0;
    virtual std::string UserName() = 0;
    virtual std::string UserImageUrl() = 0;
};

/// Leaves a report of a crash with the metadata set and the last lines of the log.
class ICrashReports {
public:
    virtual ~ICrashReports() = default;
    virtual void SetLogBufferSize(int lines) = 0;
    /// Whether a report names the exception that ended the run.
    virtual void SetCaptureExceptions(bool capture) = 0;
    virtual void SetUserMetadata(const std::string& key, const std::string& value) = 0;
};

/// What is installed in this run: `Service<OutsideServices>()`. Any may be null.
struct OutsideServices {
    std::shared_ptr<IAdsService> Ads;
    std::shared_ptr<IAttributionService> Attribution;
    std::shared_ptr<ISocialLoginService> SocialLogin;
    std::shared_ptr<IPlatformGamesService> PlatformGames;
    std::shared_ptr<ICrashReports> CrashReports;
    std::shared_ptr<IUserReportingClient> UserReporting;  // null: the desktop's, which keeps reports in the save folder
};

}  // namespace services
