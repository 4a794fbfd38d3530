/*
 * Resolves ids to design records and turns them into text for display and for localization keys.
 * An id holds no pointer to its record: each lookup asks the current GDInfo, so the answer follows
 * the data that is current at that moment. The readable subcategory goes through
 * GetSubcategoryEnum, which picks the enumeration by category.
 */
#include "gamedata/ids/entity_type.h"

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"

namespace gamedata {

const TypeInfo* EntityType::Info() const {
    return GDInfo::Current().Get(*this);
}

bool EntityType::Exists() const {
    return GDInfo::Current().Exists(*this);
}

std::string EntityType::ToString() const {
    return Format("{0}:{1}:{2}", EnumName(Category()), SubCategory(), Element());
}

std::string EntityType::ToStringEx() const {
    return Format("{0}:{1}:{2}", EnumName(Category()), GetSubcategoryString(), Element());
}

namespace {

// Pairs the raw number with its enumeration and does not check that the number has a name there.
template <class E>
std::pair<const MetaType*, int64_t> EnumValue(uint8_t subCategory) {
    return {&TypeOf<E>(), subCategory};
}

}  // namespace

std::optional<std::pair<const MetaType*, int64_t>> EntityType::GetSubcategoryEnum() const {
    switch (Category()) {
        case EnityKind::Weapon: return EnumValue<ToolKind>(SubCategory());
        case EnityKind::Wear: return EnumValue<EWear>(SubCategory());
        case EnityKind::WorldObject: return EnumValue<WorldObjectCategory>(SubCategory());
        case EnityKind::Mob: return EnumValue<EMobCategory>(SubCategory());
        case EnityKind::WeaponPart: return EnumValue<EWeaponPart>(SubCategory());
        case EnityKind::Loot: return EnumValue<ELoot>(SubCategory());
        case EnityKind::Match: return EnumValue<EMatchGroup>(SubCategory());
        case EnityKind::Skin: return EnumValue<ESkinCategory>(SubCategory());
        // Block, Ammo, Consumable, Buff, Maps and Misc end here, as do the unnamed categories 10
        // and 14.
        default: return std::nullopt;
    }
}

std::string EntityType::GetSubcategoryString() const {
    const auto value = GetSubcategoryEnum();
    // Without an enumeration the number itself is the text, as the 0 in Buff:0:3.
    return value ? value->first->EnumText(value->second) : std::to_string(SubCategory());
}

std::string EntityType::LocalizeNameKey() const {
    return "!GDInfo/" + ToLocaleString("Name");
}

std::string EntityType::LocalizeDescriptionKey() const {
    return "!GDInfo/" + ToLocaleString("Description");
}

std::string EntityType::ToLocaleString(std::string_view postfix) const {
    return Format("{0}/{1}", *this, postfix);
}

}  // namespace gamedata
