/*
 * Handles the life of a player's boxes: buying slots, opening, hastening, buying or receiving
 * boxes, and the daily reward. A request checks its conditions, pays where there is a price, lets
 * the loot store make the change, and commits. Loot can land in several stores, so the requests
 * that give it commit a wide set of them. A box is copied out of its slot before the change, since
 * the analytics need it as it was.
 */
#include "profile/controllers/loot_controller.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/economy/loot_section.h"
#include "lobby_service/messages/profile_api.h"
#include "profile/controllers/loot_analytics.h"
#include "profile/loot/box_records.h"

namespace profile {

ApiResponse LootController::BuySlot() {
    const LootGdInfoSection& rules = GameCore::Info().Loot();
    // Tested before the payment, so a player at the limit keeps the money.
    if (Loot().AvailableTimerSlots() >= rules.LimitTimerSlots) return EMessageStatus::IncorrectArguments;
    if (!Resources().TrySpend(rules.BuySlotPrice)) return EMessageStatus::NotEnoughResources;
    Loot().AddTimerSlot(1);
    // Sent after the slot was added, so the counts in the report already include the change.
    AnalyticsLootboxBuySlot(Context, rules.BuySlotPrice);
    Commit({EStore::Resources, EStore::Loot});
    return {};
}

ApiResponse LootController::OpenBox(ELootBoxType boxGroup, uint8_t boxIndex) {
    // Taken before the store opens the box, because both reports below describe it as it lay in
    // its slot.
    const BoxStore box = Loot().GetBox(boxGroup, boxIndex);
    const LootBoxInfo* info = FindBox(box.Type);
    // An empty slot has no design data and ends here, before anything is paid or changed.
    if (!info) {
        throw std::runtime_error(Format("[LootController]-[OpenBox] lootbox {0}, index {1}, group {2} doesnt have info",
                                        box.Type.ToString(), boxIndex, EnumName(boxGroup)));
    }
    if (box.IsTimer()) {
        // A timer box is free once it has run out. Exactly zero time left is enough to open it.
        if (box.LeftTime() > TimeSpan()) return EMessageStatus::IncorrectTime;
    } else {
        if (!Resources().TrySpend(info->OpenPrice)) return EMessageStatus::NotEnoughResources;
        // No waiting was bought off, hence the zero time. The report goes out before the opening,
        // while the box is still counted in its slot.
        AnalyticsLootboxBuy(Context, box, TimeSpan(), info->OpenPrice);
    }
    const LootReward result = Loot().OpenBox(Profile(), boxGroup, boxIndex);
    AnalyticsLootboxOpen(Context, box, result);
    Commit({EStore::Resources, EStore::Loot, EStore::Arsenal, EStore::Characters, EStore::Quests});
    ClientApi().GainedLoot(EGainLootMessageType::OpenBox, result);
    return {};
}

ApiResponse LootController::AccelerateBox(uint8_t boxIndex, bool isFull) {
    const BoxStore box = Loot().GetTimerBox(boxIndex);
    if (!FindBox(box.Type)) {
        throw std::runtime_error(Format("[LootController]-[AccelerateBox] lootbox {0}, index {1} doesnt have info",
                                        box.Type.ToString(), boxIndex));
    }
    if (!box.IsTimer()) return EMessageStatus::IncorrectArguments;

    const LootGdInfoSection& rules = GameCore::Info().Loot();
    // Read before the target time moves, since both the price and the report depend on the old
    // remainder.
    const TimeSpan timeToOpen = box.LeftTime();
    // Part hours are paid in proportion and the result is rounded up: at 10 per hour, 1 hour 15
    // minutes costs 12.5, so 13. An advert costs 0 and passes through the same payment step.
    const float cost = isFull ? rules.HardMoneyPerHour * static_cast<float>(timeToOpen.TotalHours()) : 0;
    const Price price(ECurrency::MoneyHard, Truncate<uint32_t>(std::ceil(cost)));
    if (!Resources().TrySpend(price)) return EMessageStatus::NotEnoughResources;

    // In full, the target becomes the present moment, which OpenBox accepts as run out. An advert
    // moves it earlier by a fixed number of minutes: with 30 per advert, 40 minutes left become
    // 10.
    Loot().SetTimerBoxOpenTime(boxIndex,
                               isFull ? DateTime::UtcNow() : box.TargetTime().AddMinutes(-rules.MinutesPerVideoAd));
    // `box` is still the copy from before the change, so the event carries the key made from the
    // old time stamp.
    AnalyticsLootboxBuy(Context, box, timeToOpen, price);
    Commit({EStore::Resources, EStore::Loot});
    return {};
}

ApiResponse LootController::AddBox(EntityType boxType) {
    if (boxType.IsNone()) return EMessageStatus::IncorrectArguments;
    // The box is added first, as the argument, and what came of it is then announced to the
    // client.
    Announce(EGainLootMessageType::AddBox, Loot().AddLootBox(Profile(), boxType));
    Commit({EStore::Resources, EStore::Loot, EStore::Arsenal, EStore::Characters, EStore::Quests});
    return {};
}

ApiResponse LootController::BuyBox(EntityType boxType, uint8_t amount) {
    if (boxType.IsNone()) return EMessageStatus::IncorrectArguments;
    if (!LootStore::IsLootBoxBuyAvailable(Profile(), boxType)) return EMessageStatus::Locked;
    const auto& info = boxType.RequiredInfo<LootBoxInfo>();
    // A free bundle skips the payment. Otherwise the price of the whole amount is taken in one go,
    // before the first box is opened, so the loop cannot run out of money halfway.
    if (Loot().IsBundleFreeNow(boxType)) {
        Debug::Log("[LootController] - BuyBox: shop bundle {0} ready buy for free", boxType.ToString());
    } else if (!TryPayForBoxes(info.OpenPrice, amount)) {
        return EMessageStatus::NotEnoughResources;
    }

    const bool isShopBox = FindShopBox(boxType) != nullptr;
    LootReward resultLoot;
    // Shop boxes go through the shop's own purchase; others are opened straight from a temporary
    // box and take up no slot. The rewards are added together so that the client gets one message
    // for the whole purchase.
    for (int bought = 0; bought < amount; ++bought) {
        resultLoot += isShopBox ? LootStore::Internal::BuyShopLootBox(Profile(), boxType)
                                : Loot().OpenBox(Profile(), BoxStore(boxType, 1));
    }
    // Done after the loop, on the combined reward.
    if (isShopBox && info.EquipAfterApply) LootStore::Internal::TryEquipResultLoot(Profile(), resultLoot);
    Quests().DailyGoalAdd(EDailyGoal::Purchase, 1);
    Commit({EStore::Resources, EStore::Loot, EStore::Arsenal, EStore::Quests, EStore::Characters});
    ClientApi().GainedLoot(EGainLootMessageType::BuyBox, resultLoot);
    return {};
}

// A total beyond 32 bits is refused: wrapped round, a dear box bought several times would come nearly free.
bool LootController::TryPayForBoxes(Price each, uint8_t amount) {
    // Widened before multiplying: 255 boxes at 20,000,000 make 5,100,000,000, which in 32 bits
    // would come out as 805,032,704.
    const uint64_t total = uint64_t{each.Amount} * amount;
    return total <= UINT32_MAX && Resources().TrySpend({each.Currency, static_cast<uint32_t>(total)});
}

ApiResponse LootController::GetDailyReward() {
    // One reading serves for both the test and the record, so the two cannot differ.
    const DateTime now = DateTime::UtcNow();
    if (now < Loot().NextGetDailyRewardTime()) return EMessageStatus::Locked;
    Loot().SetLastGetDailyRewardTime(now);
    // Picked before the index moves on. An index outside the reward list throws here, before any
    // loot is given.
    const LootItem item = GameCore::Info().Loot().DailyRewardLoot.at(Loot().DailyRewardIndex);
    Announce(EGainLootMessageType::DailyRewards, Loot().AddLoot(Profile(), item));
    // Wraps to the first reward after the last: with seven days, index 6 is followed by 0.
    Loot().DailyRewardIndex = (Loot().DailyRewardIndex + 1) % LootStore::kDailyRewardDays;
    Commit({EStore::Resources, EStore::Loot, EStore::Arsenal, EStore::Characters, EStore::Quests},
           {EStore::Resources, EStore::Loot, EStore::Arsenal, EStore::Quests, EStore::Characters});
    return {};
}

}  // namespace profile
