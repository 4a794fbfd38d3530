#pragma once

#include "profile/requests/controller_base.h"

namespace profile {

/// Opens, hastens and sells boxes, and hands out the daily reward.
class LootController final : public ControllerBase {
public:
    using ControllerBase::ControllerBase;

    ApiResponse BuySlot();
    /// A timer box must have run out; any other costs its price. Throws for an empty slot.
    ApiResponse OpenBox(ELootBoxType boxGroup, uint8_t boxIndex);
    /// In full for hard money, or by an advert's worth for nothing. Throws for an empty slot.
    ApiResponse AccelerateBox(uint8_t boxIndex, bool isFull);
    /// A gift. Also `Ok` when the player may not have the box.
    ApiResponse AddBox(EntityType boxType);
    ApiResponse BuyBox(EntityType boxType, uint8_t amount);
    ApiResponse GetDailyReward();
    /// This service activates no codes.
    ApiResponse ActivatePromocode(std::string_view) { return EMessageStatus::Locked; }

private:
    bool TryPayForBoxes(Price each, uint8_t amount);
};

}  // namespace profile
