#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

/// How the tree that JsonSerializer::Parse reads from the text differs from the library's own reader's, kinds of
/// number included, or from what JsonSerializer::ParseQuietly reads; none when they are alike, or all refuse the text.
/// A text nested too deep for the serializer may be read by the library alone.
std::optional<std::string> JsonReadingDiffers(std::string_view text);

}  // namespace framework
