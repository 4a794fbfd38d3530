#include "framework/util/random_manager.h"

#include <mutex>

#include "engine/random.h"

namespace framework {
namespace {

/// Uniform in [0, 1). It draws on the engine's stream, so one seed repeats a whole run.
double DrawShare() {
    constexpr int kSpareBits = 64 - std::numeric_limits<double>::digits;
    static std::mutex drawing;
    const std::lock_guard lock(drawing);
    return static_cast<double>(Random::Stream().Bits() >> kSpareBits) * 0x1p-53;
}

}  // namespace

int RandomManager::Next(int max) {
    return Next(0, max);
}

int RandomManager::Next(int min, int max) {
    if (min > max) throw std::invalid_argument("The range of a random draw ends before it starts");
    const double width = static_cast<double>(max) - min;
    return static_cast<int>(min + static_cast<int64_t>(DrawShare() * width));
}

float RandomManager::Next(float min, float max) {
    return static_cast<float>(DrawShare() * (max - min) + min);
}

float RandomManager::NextFloat() {
    return static_cast<float>(DrawShare());
}

}  // namespace framework
