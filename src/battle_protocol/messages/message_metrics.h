#pragma once

#include "battle_protocol/layer.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "services/metrics/stovelog.h"

namespace battle_protocol {

/// As in "MsgExecTime.Input".
std::string MessageMetricName(std::string_view metric, auto message) {
    return Format("{0}.{1}", metric, EnumName(message));
}

/// Adds to the counter of that kind of message, and to the total.
void CountMessageBytes(std::string_view metric, auto message, int bytes) {
    if (!Stovelog::IsConfigured()) return;
    Stovelog::Increment(MessageMetricName(metric, message), bytes);
    Stovelog::Increment(metric, bytes);
}

}  // namespace battle_protocol
