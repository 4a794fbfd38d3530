/*
 * Tests promo codes against the current UTC time and finds them by their text.
 */
#include "gamedata/economy/promocode_infos.h"

#include "engine/text/strings.h"

namespace gamedata {

bool PromocodeInfo::IsActive() const {
    const int64_t now = DateTime::UtcNow().ToUnixSeconds();
    // Both ends count: a code that runs from 100 to 200 is active at 200 but not at 201.
    return StartDate.UnixSeconds <= now && now <= EndDate.UnixSeconds;
}

bool PromocodeInfos::IsAnyActive() const {
    return std::any_of(_promocodes.begin(), _promocodes.end(), std::mem_fn(&PromocodeInfo::IsActive));
}

const PromocodeInfo* PromocodeInfos::TryGetPromocode(std::string_view promocode) const {
    for (const PromocodeInfo& info : _promocodes) {
        if (EqualsIgnoreCase(info.Code, promocode)) return &info;
    }
    return nullptr;
}

}  // namespace gamedata
