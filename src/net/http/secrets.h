#pragma once

#include <string>

#include "engine/types/type_builder.h"
#include "net/layer.h"
#include "profile/stores/connection_id.h"

namespace net {

/// What the log shows in place of a login key or a session.
inline std::string Masked(std::string_view secret) {
    return secret.empty() ? "" : "***";
}

inline std::string Masked(const ConnectionId& id) {
    return EnumName(id.Type) + ":" + Masked(id.Key);
}

}  // namespace net
