/*
 * Builds the parts of analytics events out of a request's context, its profile and the loot it
 * gave. `GetRewards` parses the advertising id once and has `GetReward` turn each item into a
 * record; the other methods each fill one section and change nothing.
 */
#include "profile/requests/analytic_helper.h"

#include "engine/types/type_builder.h"

namespace profile {

report::Lootbox::Reward AnalyticHelper::GetReward(LootItem lootRecord, Guid itemKey, Guid eventGuid, Guid advertisingId,
                                                  Guid session) {
    if (lootRecord.IsEmpty()) return {};
    // `session` goes in before `advertisingId`, the reverse of this function's parameters. Both
    // are Guids, so the compiler would not notice a swap.
    report::Lootbox::Reward reward(itemKey, eventGuid, session, advertisingId, lootRecord.EntityType, lootRecord.Value);
    // Only a resource gets its name here; for other kinds `EntityName` stays as the constructor
    // left it.
    if (lootRecord.Reward == EReward::Resource) reward.EntityName = EnumName(lootRecord.Resource());
    return reward;
}

Guid AnalyticHelper::AdvertisingId(const PlayerProfile& profile) {
    const std::string text = profile.Info().AdvertisingId();
    // A desktop has no advertising id: an empty one is the empty key, or no event that carries it would ever go out.
    return text.empty() ? Guid() : Guid::Parse(text);
}

std::vector<report::Lootbox::Reward> AnalyticHelper::GetRewards(const RequestContext& context, const LootReward& reward,
                                                                Guid itemKey, Guid eventGuid) {
    // Parsed before the loop, so an id that is no key throws before any record is made.
    const Guid advertisingId = AdvertisingId(context.Profile());
    std::vector<report::Lootbox::Reward> records;
    for (const LootItem& item : reward.GetEnumerator())
        records.push_back(GetReward(item, itemKey, eventGuid, advertisingId, context.AnalyticsSession));
    return records;
}

report::Common::UserSection AnalyticHelper::GetUser(const RequestContext& context) {
    // The id goes out as plain text here, without the parsing of `AdvertisingId`. Base64 keeps a
    // name with any characters within ASCII.
    return {.AdvertisingId = context.Profile().Info().AdvertisingId(),
            .IDFV = context.AnalyticsIDFV,
            .InstallId = context.AnalyticsInstallIdStr,
            .PlayerName = StringExtensions::ToBase64(context.Profile().NickName()),
            .AppsflyerId = context.AppsFlyerId};
}

report::Common::UserProgressSection AnalyticHelper::GetUserProgress(const PlayerProfile& profile) {
    return {.UserLevel = profile.Stats().Level(), .UserRank = profile.Stats().Rank()};
}

report::Common::NetworkSection AnalyticHelper::GetNetworkSection(const RequestContext& context) {
    // `Wifi` is a constant; only the address comes from the request.
    return {.Ip = context.AnalyticsClientIp, .Wifi = true};
}

report::Common::ResourcesSection AnalyticHelper::GetResourcesSection(const ResourcesStore& resources) {
    // Shows the balances at the time of the call, so call it after a change to report the new
    // ones.
    return {.SoftMoney = resources.SoftMoney(),
            .HardMoney = resources.HardMoney(),
            .QualityPoints = resources.QualityPoints(),
            .PerkPoints = resources.PerkPoints(),
            .Drones = resources.ConsumableDrone(),
            .PiercingAmmo = resources.ConsumableAmmoKit(),
            .Medkits = resources.ConsumableMedKit()};
}

}  // namespace profile
