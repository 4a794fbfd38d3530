/*
 * Holds the record of one skin and the section that searches all of them. The static helpers work
 * out how skins relate from the element bits of their ids, without a record, while the member
 * queries read the section's records or its free lists. PerksEnumerator takes the perk and its
 * level from these records when it walks an outfit.
 */
#pragma once

#include "gamedata/design/type_info.h"
#include "gamedata/gear/mob_view_skin_data.h"

namespace gamedata {

enum class EUseLeftCount : uint8_t { Infinity = 0, X10 = 10, X15 = 15 };

/// A skin: what it costs, who may buy it and which perk it brings.
class SkinInfo final : public TypeInfo {
public:
    static void Describe(TypeBuilder<SkinInfo>& type);

    uint8_t LevelLock() const { return _levelLock; }
    uint8_t RankLock() const { return _rankLock; }
    Price MoneyPrice() const { return _moneyPrice; }
    Price CardsPrice() const { return _cardsPrice; }
    EntityType Perk() const { return _perk; }
    BuffLevel PerkLevel() const { return _perkLevel; }
    bool DisableForBots() const { return _disableForBots; }
    EUseLeftCount UseLeftCount() const { return EUseLeftCount::Infinity; }

private:
    uint8_t _levelLock = 0;
    uint8_t _rankLock = 0;
    Price _moneyPrice;
    Price _cardsPrice;
    EntityType _perk;
    // A record that sets neither perk field gives None at this level in PerksEnumerator, whereas a
    // slot without a record gives None at Off.
    BuffLevel _perkLevel = BuffLevel::BaseLevel;
    bool _disableForBots = false;
};

/// All skins. Variant 0 of a skin is its base; variants 1 to 7 are its sub-skins.
class SkinsGDInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<SkinsGDInfoSection>& type);

    static bool IsBaseSkin(EntityType skin) { return skin.ElementHi() == 0; }
    // Symmetric, and blind to slot and category: body skin 3 and hat skin 3 match, so callers must
    // compare skins of one slot.
    static bool IsAssignableFromSkin(EntityType skin, EntityType fromSkin) {
        return skin.ElementLo() == fromSkin.ElementLo();
    }
    // The second skin may itself be a variant: element 0x23 counts as a sub-skin of 0x43, since
    // both have base 3.
    static bool IsSubFromSkin(EntityType skin, EntityType fromSkin) {
        return IsAssignableFromSkin(skin, fromSkin) && !IsBaseSkin(skin);
    }
    static EntityType GetBaseSkin(EntityType skin);

    /// The skins of a slot, by element.
    std::vector<EntityType> GetAllSkinsByCategory(ESkinCategory skinCategory) const;
    // Each call scans the records and sorts a new vector, so keep the result when it is needed
    // repeatedly.
    std::vector<EntityType> MobBodySkins() const { return GetAllSkinsByCategory(ESkinCategory::Body); }
    std::vector<EntityType> MobHeadSkins() const { return GetAllSkinsByCategory(ESkinCategory::Heads); }
    std::vector<EntityType> MobHatSkins() const { return GetAllSkinsByCategory(ESkinCategory::Hats); }
    std::vector<EntityType> MobGlassesSkins() const { return GetAllSkinsByCategory(ESkinCategory::Glasses); }
    std::vector<EntityType> MobGlovesSkins() const { return GetAllSkinsByCategory(ESkinCategory::Gloves); }
    std::vector<EntityType> WeaponSkins() const { return GetAllSkinsByCategory(ESkinCategory::Weapon); }
    std::vector<EntityType> GetBaseSkinsByCategory(ESkinCategory skinCategory) const;
    /// The base of `skin` and all its variants.
    std::vector<EntityType> GetAllSkinsByType(EntityType skin) const;
    // Keeps the order of the free list, unlike the queries above, which sort.
    std::vector<EntityType> GetFirstTimeFreeSkinsByCategory(ESkinCategory skinCategory) const;
    std::vector<EntityType> GetAllFirstTimeFreeSkinsByType(EntityType skin) const;
    MobViewSkinData GenerateRandomSkin(bool forBot) const;

    // What a new player may take once without paying.
    std::vector<EntityType> StartFreeBodySkis;
    // Gloves stand before hats and glasses here, unlike in ESkinCategory, so FreeSkins picks a
    // list by name in a switch and not by position.
    std::vector<EntityType> StartFreeHeadSkins;
    std::vector<EntityType> StartFreeGlovesSkins;
    std::vector<EntityType> StartFreeHatSkins;
    std::vector<EntityType> StartFreeGlassesSkins;
    std::vector<EntityType> StartFreeWeaponSkins;

private:
    // The reference points into this section, so it is valid no longer than the section and its
    // list.
    const std::vector<EntityType>& FreeSkins(ESkinCategory skinCategory) const;
};

}  // namespace gamedata
