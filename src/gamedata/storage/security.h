#pragma once

#include "gamedata/layer.h"

/// The container of the profile file: compressed, and scrambled so that it is not plain text. This is not encryption.
namespace gamedata::Security {

/// Throws when the data or its container does not fit into 64 KiB.
Bytes Secure(std::span<const uint8_t> data);
/// Throws for a block that is too short or damaged.
Bytes Unsecure(Bytes container);

}  // namespace gamedata::Security
