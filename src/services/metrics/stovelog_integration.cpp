/*
 * Awake and ConfigureAfterStart both lead to Configure, which gathers the address and instance
 * name and sets up the default agent if there is none yet. Whether an agent exists afterwards
 * decides whether the component is enabled, and only an enabled one adds to the frame count. Awake
 * registers the component as live only when StartOnClient is set, so without that the later
 * attempt has nothing to work on.
 */
#include "services/metrics/stovelog_integration.h"

#include "engine/platform/deployment.h"
#include "engine/platform/guid.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/environment.h"
#include "services/metrics/stovelog.h"

namespace services {
namespace {

/// The live integration, if any.
Handle<StovelogIntegration>& Live() {
    return Service<Handle<StovelogIntegration>>();
}

/// A battle server's environment holds the deployment's settings and its scaler's; a client's only the deployment.
std::string Setting(const std::string& fromEnvironment, std::string_view key, std::string_view fallback = {}) {
    return fromEnvironment.empty() ? Deployment::Get(key, fallback) : fromEnvironment;
}

}  // namespace

void StovelogIntegration::Describe(TypeBuilder<StovelogIntegration>& type) {
    using Self = StovelogIntegration;
    type.Field("Host", &Self::Host)
        .Field("OverrideHost", &Self::OverrideHost)
        .Field("Version", &Self::Version)
        .Field("StartOnClient", &Self::StartOnClient);
}

void StovelogIntegration::ConfigureAfterStart() {
    if (StovelogIntegration* integration = Live().Get(); integration && !Stovelog::IsConfigured())
        integration->SetEnabled(integration->Configure());
}

bool StovelogIntegration::Configure() const {
    constexpr size_t kInstanceIdLength = 8;
    const Environment& environment = Environment::Current();
    try {
        // With the override set, the deployment setting is not consulted, even if Host is empty.
        std::string host = OverrideHost ? Host : Setting(environment.StovelogHost, "STOVELOG_URL");
        if (host.empty()) host = DefaultHost;
        Stovelog::Configure(
            std::move(host), "release", "client",
            Setting(environment.InstanceName, "INSTANCE_NAME", Guid::NewGuid().ToString().substr(0, kInstanceIdLength)),
            Version);
    } catch (const std::exception& error) {
        Debug::LogError("Stovelog failed, metrics disabled, exception: {0}", error.what());
        Debug::LogException(error);
    }
    // Checked on the agent itself, because an empty host creates none and throws nothing.
    return Stovelog::IsConfigured();
}

void StovelogIntegration::Awake() {
    SetEnabled(false);
    if (!StartOnClient) return;
    // Registered before the attempt, so that ConfigureAfterStart can try again if this one yields
    // no agent.
    Live() = Handle(this);
    if (!Stovelog::IsConfigured()) SetEnabled(Configure());
}

void StovelogIntegration::Update() {
    Stovelog::Increment("FPS");
}

}  // namespace services
