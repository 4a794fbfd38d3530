#pragma once

#include "framework/containers/enumerable.h"
#include "gamedata/perks/buff_kinds.h"

namespace gamedata {

/// A character's outfit: the element of the skin in each slot, 0 being the slot's default.
struct MobViewSkinData {
    static constexpr size_t kSlotCount = 6;

    /// The skins that `newData` wears where it differs from `mainData`.
    static std::vector<EntityType> GetDiff(MobViewSkinData mainData, MobViewSkinData newData);

    EntityType BodySkinEntityType() const { return GetSkinTypeByCategory(ESkinCategory::Body); }
    EntityType HeadSkinEntityType() const { return GetSkinTypeByCategory(ESkinCategory::Heads); }
    EntityType HatSkinEntityType() const { return GetSkinTypeByCategory(ESkinCategory::Hats); }
    EntityType GlassesSkinEntityType() const { return GetSkinTypeByCategory(ESkinCategory::Glasses); }
    EntityType GlovesSkinEntityType() const { return GetSkinTypeByCategory(ESkinCategory::Gloves); }
    EntityType WeaponSkinEntityType() const { return GetSkinTypeByCategory(ESkinCategory::Weapon); }
    EntityType GetSkinTypeByCategory(ESkinCategory category) const;
    std::array<EntityType, kSlotCount> Skins() const;
    bool HaveSkin(EntityType skinType) const;
    /// Wears the skin in the slot that its subcategory names.
    void SetSkinType(EntityType skin);
    class PerksEnumerator;
    /// One perk for each slot in order, `None` among them. Allocates nothing; a loop walks it at once.
    EnumerableWrapper<PerkAtLevel, PerksEnumerator> GetPerks() const;

    template <class Serializer>
    void Save(Serializer& out) const {
        for (const auto& [name, slot] : kSlots) out.SetByte(name, this->*slot);
    }

    template <class Serializer>
    void Load(Serializer& in) {
        for (const auto& [name, slot] : kSlots) this->*slot = in.GetByte(name);
    }

    template <class Serializer>
    static MobViewSkinData CreateAndLoad(Serializer& in) {
        MobViewSkinData skin;
        skin.Load(in);
        return skin;
    }

    bool operator==(const MobViewSkinData&) const = default;
    int GetHashCode() const;
    std::string ToString() const;

    uint8_t BodySkin = 0;
    uint8_t HeadSkin = 0;
    uint8_t HatSkin = 0;
    uint8_t GlassesSkin = 0;
    uint8_t GlovesSkin = 0;
    uint8_t WeaponSkin = 0;

private:
    /// In the order of ESkinCategory.
    static constexpr std::array<std::pair<std::string_view, uint8_t MobViewSkinData::*>, kSlotCount> kSlots{{
        {"BodySkin", &MobViewSkinData::BodySkin},
        {"HeadSkin", &MobViewSkinData::HeadSkin},
        {"HatSkin", &MobViewSkinData::HatSkin},
        {"GlassesSkin", &MobViewSkinData::GlassesSkin},
        {"GlovesSkin", &MobViewSkinData::GlovesSkin},
        {"WeaponSkin", &MobViewSkinData::WeaponSkin},
    }};
};

/// A slot whose skin has no record gives `None` at `Off`.
class MobViewSkinData::PerksEnumerator {
public:
    explicit PerksEnumerator(MobViewSkinData skins) : _skins(skins) {}
    bool MoveNext();
    PerkAtLevel Current() const { return _current; }

private:
    MobViewSkinData _skins;  // a copy: the outfit is six bytes
    size_t _slot = 0;
    PerkAtLevel _current;
};

inline EnumerableWrapper<PerkAtLevel, MobViewSkinData::PerksEnumerator> MobViewSkinData::GetPerks() const {
    return EnumerableWrapper<PerkAtLevel, PerksEnumerator>::Get(PerksEnumerator(*this));
}

}  // namespace gamedata
