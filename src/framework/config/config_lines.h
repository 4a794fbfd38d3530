#pragma once

#include "framework/layer.h"

namespace framework {

class StringFree;

/// The pieces of the configuration text that its reader and its writer share.
namespace ConfigLines {

/// The name of the document's first item.
inline constexpr std::string_view kRootName = "Root";
/// The member name that stands for the item's own value.
inline constexpr std::string_view kSelf = "_";
inline constexpr std::string_view kNameSeparator = " : ";
/// Members of an object below which a search is cheaper than a table of their names.
inline constexpr size_t kIndexedFrom = 16;
/// Open objects and collections a text may hold; a text nested deeper is refused.
inline constexpr size_t kMaxDepth = 64;

/// One line of an item: its name, if it has one, and the text of its value.
struct ItemLine {
    std::optional<std::string_view> Name;
    std::string_view ValueText;

    bool Closes() const { return !Name && (ValueText == "}" || ValueText == "]"); }
};

/// The next line that holds something, without its trailing commas and blanks; empty at the end.
std::string_view TakeLine(std::string_view& document);
/// Throws for a line of separators alone.
ItemLine SplitItemLine(std::string_view line);

/// Where a value's text is made before it joins the document: one a thread, as making room for it costs more than most
/// files' values. A value longer than 9,999 bytes does not fit, and throws.
StringFree& ValueText();

}  // namespace ConfigLines
}  // namespace framework
