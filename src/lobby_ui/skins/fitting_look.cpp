/*
 * Works out what the player still has to pay for a look being tried on. The constructor keeps the
 * skins that differ from the current look and are not locked; the price methods then go through
 * UnownedParts, which asks the profile anew each time, so a part bought meanwhile drops out of the
 * sums.
 */
#include "lobby_ui/skins/fitting_look.h"

#include <algorithm>
#include <map>

#include "profile/player/player_profile.h"

namespace lobby_ui {

FittingLook::FittingLook(const PlayerProfile& profile, MobViewSkinData look) : _profile(profile) {
    const CharactersStore& wardrobe = profile.Characters();
    for (const EntityType skin : MobViewSkinData::GetDiff(wardrobe.GetMobViewSkinData(), look)) {
        const EntityType base = SkinsGDInfoSection::GetBaseSkin(skin);
        // A skin built on another needs that base too, so an unbought base is listed just before
        // it.
        if (base != skin && !wardrobe.IsSkinBought(base)) _parts.push_back(base);
        _parts.push_back(skin);
    }
    // Each entry is judged by its own locks, the added bases included.
    std::erase_if(_parts, [this](EntityType skin) { return IsLocked(skin); });
}

bool FittingLook::IsLocked(EntityType skin) const {
    if (_profile.Characters().IsSkinBought(skin)) return false;  // a rank can be lost again
    const auto& info = skin.RequiredInfo<SkinInfo>();
    // Falling short of either the level or the rank is enough to lock a skin.
    return _profile.Stats().Level() < info.LevelLock() || _profile.Stats().Rank() < info.RankLock();
}

std::vector<EntityType> FittingLook::UnownedParts() const {
    std::vector<EntityType> unowned = _parts;
    std::erase_if(unowned, [this](EntityType skin) { return _profile.Characters().IsSkinBought(skin); });
    return unowned;
}

std::vector<Price> FittingLook::MoneyPrice() const {
    std::vector<Price> sums;
    for (const EntityType skin : UnownedParts()) {
        const Price price = skin.RequiredInfo<SkinInfo>().MoneyPrice();
        // Amounts add up per currency, in the order first met: 100 and 50 of one and 20 of another
        // give two entries, 150 and 20. With nothing left to buy the list is empty.
        const auto sum =
            std::find_if(sums.begin(), sums.end(), [&](Price each) { return each.Currency == price.Currency; });
        if (sum == sums.end()) {
            sums.push_back(price);
        } else {
            sum->Amount += price.Amount;
        }
    }
    return sums;
}

uint32_t FittingLook::CardsPrice() const {
    uint32_t sum = 0;
    for (const EntityType skin : UnownedParts()) sum += skin.RequiredInfo<SkinInfo>().CardsPrice().Amount;
    return sum;
}

bool FittingLook::CanPayCards() const {
    std::map<EntityType, uint32_t> byBase;
    // Cards are counted against a base skin, so the sum is split by base, unlike in CardsPrice.
    // Owing 30 for one base and 20 for another makes two checks, not one for 50.
    for (const EntityType skin : UnownedParts())
        byBase[SkinsGDInfoSection::GetBaseSkin(skin)] += skin.RequiredInfo<SkinInfo>().CardsPrice().Amount;
    // True when nothing is owed, as there is no entry to fail.
    return std::all_of(byBase.begin(), byBase.end(), [this](const auto& owed) {
        return _profile.Resources().CanPayPrice(Price(ECurrency::CardsSkin, owed.second), owed.first,
                                                _profile.Characters());
    });
}

}  // namespace lobby_ui
