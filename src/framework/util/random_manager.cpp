#include "framework/util/random_manager.h"

#include <mutex>

#include "engine/calendar/date_time.h"
#include "engine/frame/runtime.h"
#include "engine/random.h"

namespace framework {
namespace {

/// 1601-01-01, where the seed's count of 100-nanosecond steps begins.
constexpr int64_t kSeedEpochTicks = 584'388 * TimeSpan::kTicksPerDay;

/// The one generator behind every draw, made at the first draw of a run and seeded from the clock.
struct SharedGenerator {
    RandomStream Rnd{static_cast<uint32_t>(DateTime::UtcNow().Ticks() - kSeedEpochTicks)};
};

/// Uniform in [0, 1).
double DrawShare() {
    constexpr int kSpareBits = 64 - std::numeric_limits<double>::digits;
    static std::mutex drawing;
    const std::lock_guard lock(drawing);
    // The run's own: a generator kept in a static went on from one run to the next, so that what one test drew
    // changed the contracts, loot and rooms that the tests after it were dealt.
    RandomStream& rnd = Service<SharedGenerator>().Rnd;
    return static_cast<double>(rnd.Bits() >> kSpareBits) * 0x1p-53;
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
