/*
 * Picks out the packs that the arsenal shows and guards access to the optional battle packs.
 */
#include "gamedata/gear/consumable_info.h"

namespace gamedata {

std::vector<EntityType> ConsumablesGdInfoSection::ConsumablePacks() const {
    std::vector<EntityType> packs;
    for (const TypeInfo* record : Types()) {
        if (record->Type().SubCategory() != ConsumablePackInfo::kSubCategory) continue;
        // The subcategory test must come first: this reference cast throws std::bad_cast for a
        // record of another class.
        if (!dynamic_cast<const ConsumablePackInfo&>(*record).DontShowInArsenal) packs.push_back(record->Type());
    }
    return packs;
}

const ConsumablePackInfo& ConsumablesGdInfoSection::Present(const std::unique_ptr<ConsumablePackInfo>& pack) {
    if (!pack) throw std::runtime_error("The consumables section lacks a pack for the battle");
    return *pack;
}

}  // namespace gamedata
