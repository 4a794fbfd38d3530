/*
 * Builds and sends the reports on boxes bought, opened or received and on slots bought. The
 * sections are layered: NewLootPackage fills what concerns the whole profile, NewBoxPackage adds
 * what concerns one box, and the public functions add the details of their own event. All of this
 * runs inside the callback given to Reporting, so an error while a package is being built is
 * handled there too. The profile is read at the moment of the call, whereas the box is passed by
 * value, so a caller can report a box that has since left its slot.
 */
#include "profile/controllers/loot_analytics.h"

#include "gamedata/economy/loot_box_info.h"
#include "gamedata/ids/public_id.h"
#include "profile/requests/analytic_helper.h"
#include "services/analytics/reporting.h"

namespace profile {
namespace {

// A box without a timer has no time to wait for and reports 0.
int TimerSecondsLeft(BoxStore box) {
    return box.IsTimer() ? Truncate<int>(box.LeftTime().TotalSeconds()) : 0;
}

// A section has two forms. A timer box reports its progress and time left, with no currency and no
// cost; any other is "readybuy", with its stored delta sent as a cost in hard money.
report::Lootbox::Lootbox GetLootboxSection(const PlayerProfile& player, int slot, BoxStore box, Guid eventKey) {
    const bool isTimer = box.IsTimer();
    // Worked out for every box but used only for timers. The comparison is strict: a target equal
    // to the present moment still counts as "inprogress".
    const char* timerState = box.TargetTime() < DateTime::UtcNow() ? "readyopen" : "inprogress";
    return {.EventKey = eventKey,
            .LootboxKey = GetLootboxGuid(player, box),
            .SlotId = slot,
            .Type = box.Type.ToString(),
            .EntityId = box.Type.RawUid(),
            .EntityName = box.Type.ToString(),
            .State = isTimer ? timerState : "readybuy",
            .Currency = isTimer ? "" : EnumName(EResource::MoneyHard),
            .Cost = isTimer ? 0 : static_cast<int32_t>(box.TargetTimeDelta()),
            .TimeLeft = TimerSecondsLeft(box)};
}

/// A package with a new event key and the sections that all three share.
template <class Package>
Package NewLootPackage(const RequestContext& context) {
    const PlayerProfile& player = context.Profile();
    const LootStore& loot = player.Loot();
    Package package;
    package.Identifiers.SessionKey = context.AnalyticsSession;
    package.Identifiers.EventKey = Guid::NewGuid();
    package.LootboxesStats = {.LootboxesSlots = loot.TotalBoxesCount(),
                              .LootboxesSlotsBusy = loot.UnopenedBoxesCount()};
    // Empty slots are skipped but the numbering is kept: with slots 0 and 2 filled, the report has
    // two sections with slot ids 0 and 2. They carry the package's event key, so that key must be
    // set before this loop.
    for (int slot = 0; slot < LootStore::TimerBoxCount(); ++slot) {
        if (loot.TimerBoxes[slot].IsNone()) continue;
        package.LootboxesStats.Lootboxes.push_back(
            GetLootboxSection(player, slot, loot.TimerBoxes[slot], package.Identifiers.EventKey));
    }
    // Decided at compile time, so that one template also serves package types without a Resources
    // member.
    if constexpr (requires { package.Resources; }) {
        package.Resources = AnalyticHelper::GetResourcesSection(player.Resources());
        package.Resources.Drones = 0;  // a box's report counts no drones, unlike the progress snapshot
    }
    package.UserProgress = AnalyticHelper::GetUserProgress(player);
    package.User = AnalyticHelper::GetUser(context);
    package.Network = AnalyticHelper::GetNetworkSection(context);
    return package;
}

// Carries over keys that already exist. The box sections were filled with this event key, and a
// fresh one here would cut them off from their event.
report::Lootbox::IdentifiersSection GetOpenIdentifiers(const RequestContext& context, Guid lootboxKey, Guid eventKey) {
    return {.SessionKey = context.AnalyticsSession, .LootboxKey = lootboxKey, .EventKey = eventKey};
}

// Buying a slot concerns no particular box, so these identifiers have no box key; the event key is
// again the one already in the sections.
report::Common::EventIdentifiers GetBuySlotIdentifiers(const RequestContext& context, Guid eventKey) {
    return {.SessionKey = context.AnalyticsSession, .EventKey = eventKey};
}

/// The same, about one box.
template <class Package>
Package NewBoxPackage(const RequestContext& context, BoxStore box) {
    // The package type must have a box key among its identifiers and an Action about a box. The
    // slot purchase has neither, which is why it starts from NewLootPackage instead.
    auto package = NewLootPackage<Package>(context);
    auto& action = package.Action;
    package.Identifiers.LootboxKey = action.LootboxKey = GetLootboxGuid(context.Profile(), box);
    // The full duration from the design data, not what is left of it. The data is required only
    // for timers, so other boxes do not need an entry for this step.
    action.TotalTime = box.IsTimer() ? static_cast<int32_t>(box.Type.RequiredInfo<LootBoxInfo>().TimeToOpen) : 0;
    action.Type = action.Type2 = box.Type.ToString();
    action.Category = EnumName(box.Type.Category());
    action.Subcategory = box.Type.GetSubcategoryString();
    action.EntityId = box.Type.RawUid();
    action.EntityName = box.Type.ToStringEx();
    return package;
}

}  // namespace

Guid GetLootboxGuid(const PlayerProfile& profile, BoxStore box) {
    // An empty slot gets the empty key, and the public id is not parsed for it.
    if (box.IsNone()) return {};
    // Sixteen hex digits of the id, eight of the time stamp and eight zeros make the 32 digits of
    // a Guid. Id 0x1a with stamp 0x10 gives 000000000000001a, 00000010, 00000000 in a row. The key
    // is computed, not stored, so a copy of the box from before its stamp was changed yields the
    // earlier key.
    return Guid::Parse(
        Format("{0:x16}{1:x8}00000000", PublicId::Parse(profile.PublicId()).Raw(), box.TargetTimeDelta()));
}

void AnalyticsLootboxBuy(const RequestContext& context, BoxStore box, TimeSpan timeToOpen, Price price) {
    Reporting("LootboxBuy", [&] {
        // `timeToOpen` is the waiting time that was bought off. OpenBox passes zero for a box that
        // is paid for outright.
        auto package = NewBoxPackage<report::LootboxBuyPackage>(context, box);
        package.Action.BuyTime = Truncate<int>(timeToOpen.TotalSeconds());
        package.Action.Cost = static_cast<int32_t>(price.Amount);
        Analytics::Lootbox::Buy(package, context.AnalyticsAppKey, context.AnalyticsAppVersion,
                                context.AnalyticsGDVersion);
    });
}

void AnalyticsLootboxOpen(const RequestContext& context, BoxStore box, const LootReward& result) {
    Reporting("LootboxOpen", [&] {
        // The identifiers are replaced just below by the open event's own set. The right side is
        // evaluated first, so the box and event keys are read from the old set before it is
        // overwritten.
        auto package = NewBoxPackage<report::LootboxOpenPackage>(context, box);
        package.Identifiers = GetOpenIdentifiers(context, package.Identifiers.LootboxKey, package.Identifiers.EventKey);
        package.Action.LootboxOpenDate = Time::UtcSeconds();
        package.Action.OpenTime = TimerSecondsLeft(box);
        package.Action.Rewards =
            AnalyticHelper::GetRewards(context, result, package.Action.LootboxKey, package.Identifiers.EventKey);
        Analytics::Lootbox::Open(std::move(package), context.AnalyticsAppKey, context.AnalyticsAppVersion,
                                 context.AnalyticsGDVersion);
    });
}

void AnalyticsLootboxBuySlot(const RequestContext& context, Price buySlotPrice) {
    Reporting("LootboxBuySlot", [&] {
        // No box is involved, so the price paid is the whole action: its currency and its amount.
        auto package = NewLootPackage<report::LootboxBuySlotPackage>(context);
        package.Identifiers = GetBuySlotIdentifiers(context, package.Identifiers.EventKey);
        package.Action = {EnumName(buySlotPrice.Currency), static_cast<int32_t>(buySlotPrice.Amount)};
        Analytics::Lootbox::BuySlot(package, context.AnalyticsAppKey, context.AnalyticsAppVersion,
                                    context.AnalyticsGDVersion);
    });
}

void AnalyticsLootboxReceive(const RequestContext& context, BoxStore box) {
    Reporting("LootboxReceive", [&] {
        auto package = NewBoxPackage<report::LootboxReceivePackage>(context, box);
        package.Action.ReceiveDate = static_cast<int32_t>(Time::UtcSeconds());
        // Copied out beforehand because the package is moved in the same call. The order in which
        // arguments are evaluated is not fixed, so reading the key there could find a package
        // already emptied.
        const Guid lootboxKey = package.Identifiers.LootboxKey;
        Analytics::Lootbox::Receive(std::move(package), lootboxKey, context.AnalyticsAppVersion,
                                    context.AnalyticsGDVersion);
    });
}

}  // namespace profile
