/*
 * Plays a vibration pattern one step at a time on the installed motor, pausing after each pulse;
 * the motor installed by default does nothing.
 */
#include "hud/screen/device_vibration.h"

#include "engine/frame/runtime.h"

namespace hud {

std::shared_ptr<Vibrator>& Vibrator::Current() {
    struct Installed {
        std::shared_ptr<Vibrator> Motor = std::make_shared<Vibrator>();
    };
    return Service<Installed>().Motor;
}

Task<> PlayDeviceVibration(std::vector<DeviceVibrationData> data) {
    constexpr int kPopMsec = 50, kPeekMsec = 100, kStrongMsec = 400;
    for (const DeviceVibrationData& step : data) {
        // The pause is never shorter than the pulse: a Strong400 step with a TimeMsec of 100 waits
        // 400, one with 600 waits 600.
        int msec = step.TimeMsec;
        const auto run = [&](void (Vibrator::*vibration)(), int length) {
            (*Vibrator::Current().*vibration)();
            msec = std::max(msec, length);
        };
        switch (step.Type) {
            case DeviceVibrationType::None: break;
            case DeviceVibrationType::Week50: run(&Vibrator::Pop, kPopMsec); break;
            case DeviceVibrationType::Mid100: run(&Vibrator::Peek, kPeekMsec); break;
            case DeviceVibrationType::Strong400: run(&Vibrator::Vibrate, kStrongMsec); break;
            // An unlisted type is skipped without a wait, whereas None is a pure pause.
            default: continue;
        }
        co_await Delay(msec / 1000.0f);
    }
}

}  // namespace hud
