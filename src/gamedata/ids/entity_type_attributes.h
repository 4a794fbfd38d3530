#pragma once

// The marks that steer the design tools' choice of ids; loading and the running game ignore them.

#include "engine/types/editor_attributes.h"
#include "gamedata/ids/entity_type.h"

namespace gamedata {

/// Whether the tools take an id typed in as a number.
enum class ERawInput : uint8_t { NotSet = 0, Yes = 1, No = 2 };

/// Which ids a field may hold, or which a class's records may have. The category 255 stands for any category, the
/// subcategory 255 for any subcategory.
struct EntityTypeFilterAttribute {
    static constexpr auto kAnyCategory = static_cast<EntityType::EnityKind>(255);
    static constexpr uint8_t kAnySubCategory = 255;

    explicit EntityTypeFilterAttribute(EntityType::EnityKind category, uint8_t subCategory = kAnySubCategory)
        : Category(category), SubCategory(subCategory) {}

    EntityType::EnityKind Category;
    uint8_t SubCategory;
    ERawInput AllowRawInput = ERawInput::NotSet;
    bool AllowNull = false;
    bool IsId = false;
    MetaTypeGetter InfoType = nullptr;  // the record class that the id must name
};

/// The id field of a record.
struct EntityTypeIdAttribute {
    ERawInput Default = ERawInput::Yes;
};

}  // namespace gamedata
