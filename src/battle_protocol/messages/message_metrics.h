#pragma once

#include "battle_protocol/layer.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/text/string_extensions.h"
#include "services/metrics/stovelog.h"

namespace battle_protocol {

/// As in "MsgExecTime.Input"; made once for each kind of message.
const std::string& MessageMetricName(std::string_view metric, auto message) {
    return StringManager::Get(metric, static_cast<int>(message), [message](std::string_view group, int) {
        return Format("{0}.{1}", group, EnumName(message));
    });
}

/// Adds to the counter of that kind of message, and to the total.
void CountMessageBytes(std::string_view metric, auto message, int bytes) {
    if (!Stovelog::IsConfigured()) return;
    Stovelog::Increment(MessageMetricName(metric, message), bytes);
    Stovelog::Increment(metric, bytes);
}

}  // namespace battle_protocol
