/*
 * Turns an outfit's six element bytes into full skin ids and back, compares outfits, and walks the
 * perks that their skins bring. GetSkinTypeByCategory builds the ids and finds the bytes through
 * kSlots, whose index is the ESkinCategory value, so reordering one without the other mixes up the
 * slots.
 */
#include "gamedata/gear/mob_view_skin_data.h"

#include "engine/text/format.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/gear/skin_info.h"

namespace gamedata {

// An id carries its slot, so a skin can match only the same slot: hat 3 is 0xD203, gloves 3 is
// 0xD403. A change back to element 0 is reported as well.
std::vector<EntityType> MobViewSkinData::GetDiff(MobViewSkinData mainData, MobViewSkinData newData) {
    std::vector<EntityType> changed;
    for (const EntityType skin : newData.Skins()) {
        if (!mainData.HaveSkin(skin)) changed.push_back(skin);
    }
    return changed;
}

EntityType MobViewSkinData::GetSkinTypeByCategory(ESkinCategory category) const {
    if (category > ESkinCategory::Weapon) throw std::out_of_range("category");
    return EntityType::GetSkinType(category, this->*kSlots[static_cast<size_t>(category)].second);
}

std::array<EntityType, MobViewSkinData::kSlotCount> MobViewSkinData::Skins() const {
    std::array<EntityType, kSlotCount> skins;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        skins[slot] = GetSkinTypeByCategory(static_cast<ESkinCategory>(slot));
    return skins;
}

bool MobViewSkinData::HaveSkin(EntityType skinType) const {
    const auto skins = Skins();
    return std::find(skins.begin(), skins.end(), skinType) != skins.end();
}

void MobViewSkinData::SetSkinType(EntityType skin) {
    // Only subcategory and element are read; a subcategory from 6 to 15 makes at() throw.
    this->*kSlots.at(skin.SubCategory()).second = skin.Element();
}

bool MobViewSkinData::PerksEnumerator::MoveNext() {
    if (_slot >= kSlotCount) return false;
    const EntityType id = _skins.GetSkinTypeByCategory(static_cast<ESkinCategory>(_slot++));
    const auto* skin = dynamic_cast<const SkinInfo*>(GDInfo::Current().TryGet(id));
    // The cast gives null both for a null pointer and for a record of another class, so either
    // ends in the fallback.
    _current = skin ? PerkAtLevel{skin->Perk(), skin->PerkLevel()} : PerkAtLevel{EntityType::None, BuffLevel::Off};
    return true;
}

int MobViewSkinData::GetHashCode() const {
    constexpr uint32_t kFactor = 397;
    uint32_t hash = 0;
    // Multiplying at each step makes the position count: gloves 1 alone gives 397, weapon 1 alone
    // gives 1.
    for (const auto& [name, slot] : kSlots) hash = (hash * kFactor) ^ this->*slot;
    return static_cast<int>(hash);
}

std::string MobViewSkinData::ToString() const {
    return Format("{{Body {0}, head {1}, hat {2}, glasses {3}, gloves {4}, weapon {5}}}", BodySkin, HeadSkin, HatSkin,
                  GlassesSkin, GlovesSkin, WeaponSkin);
}

}  // namespace gamedata
