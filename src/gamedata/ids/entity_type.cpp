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

std::string EntityType::GetSubcategoryString() const {
    switch (Category()) {
        case EnityKind::Weapon: return EnumName(GetSubCategory<ToolKind>());
        case EnityKind::Wear: return EnumName(GetSubCategory<EWear>());
        case EnityKind::WorldObject: return EnumName(GetSubCategory<WorldObjectCategory>());
        case EnityKind::Mob: return EnumName(GetSubCategory<EMobCategory>());
        case EnityKind::WeaponPart: return EnumName(GetSubCategory<EWeaponPart>());
        case EnityKind::Loot: return EnumName(GetSubCategory<ELoot>());
        case EnityKind::Match: return EnumName(GetSubCategory<EMatchGroup>());
        case EnityKind::Skin: return EnumName(GetSubCategory<ESkinCategory>());
        default: return std::to_string(SubCategory());
    }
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
