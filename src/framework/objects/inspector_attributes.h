#pragma once

// What an inspector needs to know of a field beyond its type. The running game reads none of it.

#include <typeinfo>

#include "framework/layer.h"

namespace framework {

// clang-format off
enum class UnitKind : uint8_t {
    amount, hp, K, KByte, Percent, PercentX100, degrees, Hz, sec, milisec, hour, minutes,
    mm, m, mPers, tensmPers, percentsPerS, mmPer10m, degPerSec, hpPerSec, semver,
};
// clang-format on

/// An array drawn element by element.
struct ArrayPropertyAttribute {};

/// An array of records drawn as a paged table.
struct TableAttribute : ArrayPropertyAttribute {
    uint8_t PageSize = 15;
    uint8_t TrimStart = 0;
    bool ControlsMove = false;
    bool ControlsDuplicate = false;
    bool ControlsOnTheLeft = true;
    bool ControlsOnTheRight = false;
    std::string_view GroupsField;  // the member whose value groups the rows
    char GroupsSeparator = '/';
    bool GroupAddUpDownButtons = true;
};

/// A record that holds tables.
struct TableSupportAttribute {};
/// A field that is shown but not edited.
struct ReadOnlyAttribute {};
/// A method offered as a button.
struct ExposeMethodAttribute {};
/// A flags field that holds exactly one flag.
struct SingleFlagsEnumValueAttribute {};

/// The limits between which a `RangeInt` is edited.
struct MinMaxAttribute {
    float Min = 0;
    float Max = 0;
};

/// The unit shown beside a number.
struct UnitsAttribute {
    UnitKind Kind{};
};

/// An entity type that is picked among the design records of one class.
struct EntityTypeAssetAttribute {
    const std::type_info* Type = nullptr;
};

/// A reference that its owner finds by itself when it is left empty.
struct WillFindAttribute {
    std::string_view Text;
};

}  // namespace framework
