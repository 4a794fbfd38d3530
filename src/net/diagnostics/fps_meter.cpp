/*
 * Turns the length of each frame into a rate, keeps the latest rates in a short and a long window,
 * and reports the higher mean to the analytics on each update that took time.
 */
#include "net/diagnostics/fps_meter.h"

#include <numeric>

#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "services/analytics/analytics.h"

namespace net {
namespace {

constexpr float kMaxShownFps = 60;

float AddAndAverage(std::deque<float>& window, size_t length, float sample) {
    // At least one sample stays, so a length of 0 yields the latest rate.
    window.push_back(sample);
    while (window.size() > std::max<size_t>(length, 1)) window.pop_front();
    return FPSMeter::GetAverage(window);
}

}  // namespace

void FPSMeter::Describe(TypeBuilder<FPSMeter>& type) {
    type.Field("_qCountSmall", &FPSMeter::_qCountSmall).Field("_qCountLong", &FPSMeter::_qCountLong);
}

float FPSMeter::GetAverage(const std::deque<float>& queue) {
    if (queue.empty()) return 0;
    return std::accumulate(queue.begin(), queue.end(), 0.0f) / static_cast<float>(queue.size());
}

int FPSMeter::FPS() const {
    return static_cast<int>(std::clamp(std::ceil(_avarageFps), 0.0f, kMaxShownFps));
}

void FPSMeter::Update() {
    // A frame that took no time would put an endless rate into both windows for as long as they last.
    if (Time::UnscaledDelta() <= 0) return;
    const float rate = 1 / Time::UnscaledDelta();
    // After a drop from 60 to 30 frames a second, 30 frames later the short mean is 30 but the
    // long one still 45, so 45 is shown.
    _avarageFps =
        std::max(AddAndAverage(_qLastFpsSmall, _qCountSmall, rate), AddAndAverage(_qLastFpsLong, _qCountLong, rate));
    Analytics::FPS::Collect(FPS());
}

}  // namespace net
