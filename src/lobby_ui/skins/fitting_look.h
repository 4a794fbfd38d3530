#pragma once

#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/gear/skin_info.h"
#include "lobby_ui/layer.h"

namespace profile {
class PlayerProfile;
}

namespace lobby_ui {

/// What it takes to get from the look that a profile wears to one that is being tried on.
class FittingLook {
public:
    FittingLook(const PlayerProfile& profile, MobViewSkinData look);

    /// The skins that differ, each variant after its base if that is not owned either. Locked ones are left out.
    const std::vector<EntityType>& Parts() const { return _parts; }
    std::vector<EntityType> UnownedParts() const;
    bool IsLocked(EntityType skin) const;
    /// A sum for each currency, in the order in which they turn up.
    std::vector<Price> MoneyPrice() const;
    uint32_t CardsPrice() const;
    /// Cards are collected for each base skin.
    bool CanPayCards() const;

private:
    const PlayerProfile& _profile;
    std::vector<EntityType> _parts;
};

}  // namespace lobby_ui
