#pragma once

#include "engine/tasks/task.h"
#include "gamedata/settings/client_settings.h"
#include "hud/layer.h"

namespace hud {

/// The device's vibration motor. This base is the desktop's form, which has none.
class Vibrator {
public:
    /// The one of this run. Assign to install another.
    static std::shared_ptr<Vibrator>& Current();

    virtual ~Vibrator() = default;
    virtual void Init() {}
    virtual void Pop() {}
    virtual void Peek() {}
    virtual void Vibrate() {}
};

/// Plays the pattern to its end, on the scaled clock.
Task<> PlayDeviceVibration(std::vector<DeviceVibrationData> data);

}  // namespace hud
