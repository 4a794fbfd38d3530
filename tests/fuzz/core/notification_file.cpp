/*
 * Decodes arbitrary bytes as notifications and encodes the result again.
 */
#include "core/notifications/game_notification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::EncodeNotifications(core::DecodeNotifications({data, size}));
    return 0;
}
