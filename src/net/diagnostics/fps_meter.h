#pragma once

#include <deque>

#include "engine/scene/component.h"
#include "net/layer.h"

namespace net {

/// The frame rate, as the better of a short and a long mean: it rises fast and falls slowly.
class FPSMeter final : public Component {
public:
    static void Describe(TypeBuilder<FPSMeter>& type);

    /// From 0 to 60.
    int FPS() const;
    /// The mean of the queue; 0 for an empty one.
    static float GetAverage(const std::deque<float>& queue);

    void Update() override;

private:
    uint8_t _qCountSmall = 30;
    uint8_t _qCountLong = 60;
    std::deque<float> _qLastFpsSmall;
    std::deque<float> _qLastFpsLong;
    float _avarageFps = 0;
};

}  // namespace net
