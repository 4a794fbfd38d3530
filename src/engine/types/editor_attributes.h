#pragma once

// The marks with which design records and components describe their fields to the design tools:
//
//     type.Field("_spawnDelay", &Spawner::_spawnDelay).With(MinMaxAttribute(1, 40), UnitsAttribute(UnitKind::sec));
//
// They change nothing in the running game; FindAttribute reads them from a MetaField or MetaMethod, and
// FindClassAttribute from a MetaType, for the marks put on a class itself (`With` before its first field).

#include "engine/types/meta_type.h"

namespace engine {

/// The unit shown beside a number.
enum class UnitKind : uint8_t {
    amount,
    hp,
    K,
    KByte,
    Percent,
    PercentX100,
    degrees,
    Hz,
    sec,
    milisec,
    hour,
    minutes,
    mm,
    m,
    mPers,
    tensmPers,
    percentsPerS,
    mmPer10m,
    degPerSec,
    hpPerSec,
    semver,
};

/// A list drawn by the tools' own list drawer.
struct ArrayPropertyAttribute {};

/// A list of records drawn as a paged table, grouped by the value of the member `GroupsField` when that is set.
struct TableAttribute : ArrayPropertyAttribute {
    uint8_t PageSize = 15;
    uint8_t TrimStart = 0;
    bool ControlsMove = false;
    bool ControlsDuplicate = false;
    bool ControlsOnTheLeft = true;
    bool ControlsOnTheRight = false;
    std::string_view GroupsField;
    char GroupsSeparator = '/';
    bool GroupAddUpDownButtons = true;
};

/// A record field that holds tables which the table drawer handles.
struct TableSupportAttribute {};

/// An integer range edited between two limits.
struct MinMaxAttribute {
    MinMaxAttribute(int min, int max) : _min(static_cast<float>(min)), _max(static_cast<float>(max)) {}

    float _min;
    float _max;
};

/// A number edited on a slider between two limits, where the whole-number range above would not do.
struct RangeAttribute {
    RangeAttribute(float min, float max) : Min(min), Max(max) {}

    float Min;
    float Max;
};

/// A number edited no lower than a limit.
struct MinAttribute {
    explicit MinAttribute(float min) : Min(min) {}

    float Min;
};

/// Shown, not edited.
struct ReadOnlyAttribute {};

struct UnitsAttribute {
    explicit UnitsAttribute(UnitKind kind) : Kind(kind) {}

    UnitKind Kind;
};

/// A command offered as a button.
struct ExposeMethodAttribute {};

/// A flags field that must hold exactly one flag.
struct SingleFlagsEnumValueAttribute {};

/// An id field whose value is picked among the design records of one class.
struct EntityTypeAssetAttribute {
    explicit EntityTypeAssetAttribute(MetaTypeGetter type) : _type(type) {}

    MetaTypeGetter _type;
};

/// A heading that the tools show above this field and the ones after it, until the next heading.
struct HeaderAttribute {
    explicit HeaderAttribute(std::string_view text) : Text(text) {}

    std::string_view Text;
};

/// A reference that its owner finds by itself when it is left empty; `Text` says where ("Will find in children").
struct WillFindAttribute {
    explicit WillFindAttribute(std::string_view text) : Text(text) {}

    std::string_view Text;
};

}  // namespace engine
