#pragma once

#include "framework/layer.h"

namespace framework {

/// A hash of a text that every peer computes alike, over its UTF-16 units.
struct Checksum {
    static int32_t GetChecksum(std::optional<std::string_view> source);
};

}  // namespace framework
