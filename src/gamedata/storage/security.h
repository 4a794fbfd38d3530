#pragma once

#include "gamedata/layer.h"

/// The container of the profile file: compressed, and scrambled so that it is not plain text. This is not encryption.
namespace gamedata::Security {

/// Throws when the data or its container does not fit into 64 KiB.
Bytes Secure(std::span<const uint8_t> data);
/// Throws for a block that is too short or damaged.
Bytes Unsecure(Bytes container);

/// The start-up's choice of a scrambled profile file; on unless the start scene switches it off. The profile file is
/// written the same either way, so that files stay readable whatever a build chose.
bool UseSecure();
void SetUseSecure(bool use);

}  // namespace gamedata::Security
