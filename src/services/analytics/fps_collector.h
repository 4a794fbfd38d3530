#pragma once

#include "engine/calendar/date_time.h"
#include "services/layer.h"

namespace services {

/// Takes one frame-rate sample a second, and sums them up as a median with its low and high tails.
class FpsCollector {
public:
    struct FPSAnalize {
        int64_t StateStarted = 0;  // Unix ms
        int32_t StateTime = 0;     // every time here is a count of samples
        int32_t FpsMedian = 0;
        int32_t FpsMin = 0;
        int32_t FpsMinTime = 0;
        int32_t FpsMax = 0;
        int32_t FpsMaxTime = 0;
    };

    FpsCollector() { _fpsCollection.reserve(kReservedSeconds); }

    int CollectedSeconds() const { return static_cast<int>(_fpsCollection.size()); }
    /// The time that has passed so far does not count.
    void UpdateLastCollectTime() { _lastFpsCollectTime = DateTime::UtcNow(); }
    void ResetState();
    /// A second without a frame counts as 0, unless the gap is a minute or more, which is a pause.
    void Collect(int fps);
    FPSAnalize GetDataAnalize();

private:
    int32_t GetMedian(int fromIndex, int length) const;

    static constexpr size_t kReservedSeconds = 300;  // five minutes; more grow the list

    std::vector<int32_t> _fpsCollection;
    DateTime _lastFpsCollectTime;
    int64_t _stateStarted = 0;
};

}  // namespace services
