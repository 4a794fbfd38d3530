#pragma once

#include "profile/requests/request_context.h"
#include "services/analytics/model/common.h"

namespace profile {

/// The sections that the controllers' analytics events share.
struct AnalyticHelper {
    /// An empty item gives an empty record.
    static report::Lootbox::Reward GetReward(LootItem lootRecord, Guid itemKey, Guid eventGuid, Guid advertisingId,
                                             Guid session);
    /// The profile's advertising id as a key; throws for one that is no key.
    static Guid AdvertisingId(const PlayerProfile& profile);
    /// One record for each item. A profile without an advertising id reports the empty GUID.
    static std::vector<report::Lootbox::Reward> GetRewards(const RequestContext& context, const LootReward& reward,
                                                           Guid itemKey, Guid eventGuid);
    static report::Common::UserSection GetUser(const RequestContext& context);
    static report::Common::UserProgressSection GetUserProgress(const PlayerProfile& profile);
    static report::Common::NetworkSection GetNetworkSection(const RequestContext& context);
    static report::Common::ResourcesSection GetResourcesSection(const ResourcesStore& resources);
};

}  // namespace profile
