/*
 * Hands the layer's component types to the registry in a single call; a new component has to join
 * this list to be registered here.
 */
#include "services/register_types.h"

#include "engine/types/type_builder.h"
#include "services/analytics/harrowlog_integration.h"
#include "services/metrics/stovelog_integration.h"
#include "services/outside/apps_flyer_integration.h"
#include "services/outside/auth.h"
#include "services/outside/iron_source_ads.h"

namespace services {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<HarrowlogIntegration, StovelogIntegration, AppsFlyerIntegration, IronSourceAds, FBIntegration,
                 SocialIntegration, Auth>();
}

}  // namespace services
