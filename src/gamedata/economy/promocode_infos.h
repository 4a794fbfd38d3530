#pragma once

#include "framework/util/unix_time.h"
#include "gamedata/economy/loot_item.h"

namespace gamedata {

/// A word that players type in for a reward.
struct PromocodeInfo {
    static void Describe(TypeBuilder<PromocodeInfo>& type);
    bool IsActive() const;

    std::string Code;
    int32_t ActivationLimit = 0;  // players
    UnixDateTimeUtc StartDate;
    UnixDateTimeUtc EndDate;
    LootItem Reward;
};

/// All promo codes.
class PromocodeInfos {
public:
    static void Describe(TypeBuilder<PromocodeInfos>& type);

    bool IsAnyActive() const;
    /// Finds the code in any letter case, active or not.
    const PromocodeInfo* TryGetPromocode(std::string_view promocode) const;

private:
    std::vector<PromocodeInfo> _promocodes;
};

}  // namespace gamedata
