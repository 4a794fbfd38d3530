#pragma once

#include "engine/basics.h"

namespace engine {

/// Reads an integer of any width, a float, a double or a bool ("true" or "false" in any letter case) in the invariant
/// culture. Blanks around it and a leading plus are allowed; other text, or a value out of range, gives none.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// As `TryParse`, but throws std::invalid_argument.
template <class T>
T Parse(std::string_view text) {
    if (const std::optional<T> value = TryParse<T>(text)) return *value;
    throw std::invalid_argument("Not a valid value: \"" + std::string(text) + "\"");
}

}  // namespace engine
