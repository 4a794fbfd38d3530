#pragma once

// The loot controller's analytics events, about the profile as it is at the call. None of them throws.

#include "profile/requests/request_context.h"

namespace profile {

/// A box was paid for, or hastened by `timeToOpen`.
void AnalyticsLootboxBuy(const RequestContext& context, BoxStore box, TimeSpan timeToOpen, Price price);
void AnalyticsLootboxOpen(const RequestContext& context, BoxStore box, const LootReward& result);
void AnalyticsLootboxBuySlot(const RequestContext& context, Price buySlotPrice);
/// A box came into the player's store. Nothing reports it yet: the event is kept for the analysts' schema.
void AnalyticsLootboxReceive(const RequestContext& context, BoxStore box);

/// The key that names one box in all events: made of the player's public id and the box's time stamp.
Guid GetLootboxGuid(const PlayerProfile& profile, BoxStore box);

}  // namespace profile
