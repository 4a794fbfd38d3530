#pragma once

#include "engine/scene/object.h"
#include "services/layer.h"

namespace services {

/// Sets the default metrics agent up from the deployment settings, and counts frames. Without an address it is off.
class StovelogIntegration final : public Component {
public:
    static void Describe(TypeBuilder<StovelogIntegration>& type);

    /// For settings that arrive after start-up, as a battle server's from its scaler: sets the agent up if none is,
    /// and counts frames from then on.
    static void ConfigureAfterStart();

    void Awake() override;
    void Update() override;

    /// Empty: a build holds no outside address of its own, and an empty one sends nothing.
    static constexpr std::string_view DefaultHost{};

    std::string Host = std::string(DefaultHost);  // used in place of STOVELOG_URL when `OverrideHost` is set
    bool OverrideHost = false;
    int32_t Version = 1;
    bool StartOnClient = false;

private:
    /// Whether the agent is set up.
    bool Configure() const;
};

}  // namespace services
