/*
 * Finds the skins of a slot, narrows them to bases or to the variants of one base, and draws
 * random outfits. A query starts either from the section's records or from its lists of free
 * skins. The filters take their vector by value, so they erase from a copy and the free lists stay
 * whole.
 */
#include "gamedata/gear/skin_info.h"

#include "framework/containers/list_extensions.h"

namespace gamedata {

namespace {

std::vector<EntityType> OnlyBaseSkins(std::vector<EntityType> skins) {
    std::erase_if(skins, std::not_fn(SkinsGDInfoSection::IsBaseSkin));
    return skins;
}

// Compares the low five element bits alone, so the skins passed in must already be of one slot.
std::vector<EntityType> OnlyVariantsOf(EntityType base, std::vector<EntityType> skins) {
    std::erase_if(skins, [&](EntityType skin) { return !SkinsGDInfoSection::IsAssignableFromSkin(skin, base); });
    return skins;
}

// Rejects subcategories 6 to 15, which name no slot; the category itself is not tested.
void RequireSkinSlot(EntityType skin) {
    if (skin.GetSubCategory<ESkinCategory>() > ESkinCategory::Weapon) throw std::out_of_range("SubCategory");
}

}  // namespace

// Variant 2 of base 3 has element 0x43 and becomes 0x03. Slot and category stay, and no record is
// looked up.
EntityType SkinsGDInfoSection::GetBaseSkin(EntityType skin) {
    skin.SetElementHi(0);
    return skin;
}

std::vector<EntityType> SkinsGDInfoSection::GetAllSkinsByCategory(ESkinCategory skinCategory) const {
    if (skinCategory > ESkinCategory::Weapon) throw std::out_of_range("skinCategory");
    std::vector<EntityType> skins;
    for (const TypeInfo* record : Types()) {
        if (record->Type().IsSubCategory(skinCategory)) skins.push_back(record->Type());
    }
    // Within a slot this orders by element, whose high bits are the variant: the bases (0 to 31)
    // come first, then every variant 1 (32 to 63), and so on.
    std::sort(skins.begin(), skins.end());
    return skins;
}

std::vector<EntityType> SkinsGDInfoSection::GetBaseSkinsByCategory(ESkinCategory skinCategory) const {
    return OnlyBaseSkins(GetAllSkinsByCategory(skinCategory));
}

std::vector<EntityType> SkinsGDInfoSection::GetAllSkinsByType(EntityType skin) const {
    RequireSkinSlot(skin);
    return OnlyVariantsOf(skin, GetAllSkinsByCategory(skin.GetSubCategory<ESkinCategory>()));
}

std::vector<EntityType> SkinsGDInfoSection::GetFirstTimeFreeSkinsByCategory(ESkinCategory skinCategory) const {
    return OnlyBaseSkins(FreeSkins(skinCategory));
}

std::vector<EntityType> SkinsGDInfoSection::GetAllFirstTimeFreeSkinsByType(EntityType skin) const {
    RequireSkinSlot(skin);
    return OnlyVariantsOf(skin, FreeSkins(skin.GetSubCategory<ESkinCategory>()));
}

MobViewSkinData SkinsGDInfoSection::GenerateRandomSkin(bool forBot) const {
    MobViewSkinData outfit;
    for (size_t slot = 0; slot < MobViewSkinData::kSlotCount; ++slot) {
        std::vector<EntityType> skins = GetAllSkinsByCategory(static_cast<ESkinCategory>(slot));
        // The null test comes first, so DisableForBots is asked only of an id that has a record.
        if (forBot)
            std::erase_if(skins, [&](EntityType id) { return !Get(id) || Get<SkinInfo>(id)->DisableForBots(); });
        // Without candidates the slot keeps element 0. Otherwise the pick's own subcategory, equal
        // to the slot here, chooses the byte.
        if (!skins.empty()) outfit.SetSkinType(IListExtensions::Random(skins));
    }
    return outfit;
}

const std::vector<EntityType>& SkinsGDInfoSection::FreeSkins(ESkinCategory skinCategory) const {
    switch (skinCategory) {
        case ESkinCategory::Body: return StartFreeBodySkis;
        case ESkinCategory::Heads: return StartFreeHeadSkins;
        case ESkinCategory::Hats: return StartFreeHatSkins;
        case ESkinCategory::Glasses: return StartFreeGlassesSkins;
        case ESkinCategory::Gloves: return StartFreeGlovesSkins;
        case ESkinCategory::Weapon: return StartFreeWeaponSkins;
    }
    throw std::out_of_range("skinCategory");
}

}  // namespace gamedata
