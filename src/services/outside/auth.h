#pragma once

#include "engine/scene/object.h"
#include "services/outside/login_result.h"

namespace engine {
class Texture;
}

namespace services {

/// Logs the player in with a social network's account.
class FBIntegration final : public Component {
public:
    /// False on a desktop.
    static bool IsAvailable();
    /// Always ends, and calls `callback` with the result or its error.
    static Task<> Login(Callback<const LoginResult&> callback);

    void Start() override;
};

/// Signs the player in to the platform's games service.
class SocialIntegration final : public Component {
public:
    /// False on a desktop.
    static bool IsAvailable();

    bool IsPlatformLoggedIn() const;
    std::string PlatformUserId() const;
    std::string PlatformUserName() const;
    void SetPlatformUserName(const std::string& name);
    /// Null until it has been downloaded.
    const std::shared_ptr<Texture>& PlatformUserIcon() const { return _platformUserIcon; }

    /// Never fails, and waits at most five seconds for the service; ask IsPlatformLoggedIn afterwards.
    Task<> PlatformLogin();

private:
    Task<> Authenticate();
    Task<> DownloadIcon(std::string url);

    bool _isPlatformLoginProgress = false;
    std::shared_ptr<Texture> _platformUserIcon;
};

/// The way to both sign-ins. One lives at a time.
class Auth final : public Component {
public:
    static void Describe(TypeBuilder<Auth>& type);

    static Task<> LoginFB(Callback<const LoginResult&> callback) { return FBIntegration::Login(std::move(callback)); }
    /// Throws while there is no Auth.
    static services::SocialIntegration& SocialIntegration();

    void Awake() override;

private:
    Handle<services::SocialIntegration> _social;
};

}  // namespace services
