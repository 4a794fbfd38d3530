#include "services/metrics/stovelog_integration.h"

#include "engine/platform/deployment.h"
#include "engine/platform/guid.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "services/metrics/stovelog.h"

namespace services {

void StovelogIntegration::Describe(TypeBuilder<StovelogIntegration>& type) {
    using Self = StovelogIntegration;
    type.Field("Host", &Self::Host)
        .Field("OverrideHost", &Self::OverrideHost)
        .Field("Version", &Self::Version)
        .Field("StartOnClient", &Self::StartOnClient);
}

void StovelogIntegration::Awake() {
    constexpr size_t kInstanceIdLength = 8;
    SetEnabled(false);
    if (!StartOnClient || Stovelog::IsConfigured()) return;
    try {
        Stovelog::Configure({OverrideHost ? Host : Deployment::Get("STOVELOG_URL"), "release", "client",
                             Deployment::Get("INSTANCE_NAME", Guid::NewGuid().ToString().substr(0, kInstanceIdLength)),
                             Version});
        SetEnabled(Stovelog::IsConfigured());
    } catch (const std::exception& error) {
        Debug::LogError("Stovelog failed, metrics disabled, exception: {0}", error.what());
    }
}

void StovelogIntegration::Update() {
    Stovelog::Increment("FPS");
}

}  // namespace services
