/*
 * Samples the frame rate about once a second into three channels and reports the summary of each
 * period. The game sets a state, battle or lobby, and calls Collect every frame; the sample goes
 * to the channel in use. A battle's samples pile up until the state or place changes, while the
 * lobby also reports whenever the channel in use holds a minute of them. All of it rests on one
 * shared FpsChannels, and a summary has to be taken before its samples are cleared.
 */
#include "services/analytics/fps_collector.h"

#include "engine/log.h"
#include "engine/text/format.h"
#include "services/analytics/reporting.h"

namespace services {
namespace {

// Serves twice: as the gap from which missing samples count as a pause, and as the length of a
// lobby report.
constexpr int kSecondsPerMinute = 60;
constexpr float kLowShare = 0.8f;  // of the median
constexpr float kHighShare = 1.2f;
// Frame-rate measuring never stops the frame, the camera or the window that calls it.
constexpr std::string_view kFpsContext = "[Analytics] - FPS";

/// The facade's frame-rate state.
struct FpsChannels {
    // Returns a reference to a member, so the pointer kept in _currentCollector stays good as long
    // as this object stays where it is.
    FpsCollector& Of(Analytics::FPSCollector channel) {
        switch (channel) {
            case Analytics::FPSCollector::Main: return _mainCollector;
            case Analytics::FPSCollector::Scope: return _scopeCollector;
            case Analytics::FPSCollector::Third: return _thirdCollector;
        }
        throw std::out_of_range(Format("No frame-rate collector {0}", static_cast<int>(channel)));
    }

    Analytics::FPSState _state = Analytics::FPSState::None;
    Analytics::FPSCollector _activeCollector = Analytics::FPSCollector::Main;
    // Unset until the first SetCollectState, and an unset place differs from an empty one, so that
    // first call is never skipped as a repeat.
    std::optional<std::string> _place;
    std::string _map;
    FpsCollector* _currentCollector = nullptr;  // none until the first state or channel switch
    FpsCollector _mainCollector, _scopeCollector, _thirdCollector;
};

FpsChannels& Channels() {
    return Service<FpsChannels>();
}

// The start time is left out, since a battle's package carries it once, from the main channel.
report::FpsBattlePackage::SampleStruct SampleOf(const FpsCollector::FPSAnalize& all) {
    return {all.StateTime, all.FpsMin, all.FpsMinTime, all.FpsMax, all.FpsMaxTime, all.FpsMedian};
}

void SendBattleFps(FpsChannels& channels) {
    Analytics::BattleFps(channels._place, channels._map, channels._mainCollector.GetDataAnalize(),
                         channels._scopeCollector.GetDataAnalize(), channels._thirdCollector.GetDataAnalize());
}

void SendLobbyFps(FpsChannels& channels) {
    Analytics::LobbyFps(channels._place, channels._mainCollector.GetDataAnalize());
}

}  // namespace

void Analytics::BattleFps(report::OptionalText battleKey, report::OptionalText map,
                          const FpsCollector::FPSAnalize& main, const FpsCollector::FPSAnalize& scope,
                          const FpsCollector::FPSAnalize& third) {
    auto package = NewPackage<report::FpsBattlePackage>();
    package.Identifiers.BattleKey = std::move(battleKey);
    package.User = GetShortUserSection();
    package.UserProgress = Provider().GetUserProgress(0);
    package.Fps = {main.StateStarted, std::move(map), Provider().GetQualitySetting()};
    package.Samples = {SampleOf(main), SampleOf(scope), SampleOf(third)};
    SendPackage("fps_battle", package);
}

// Of the whole summary only the start and the median are sent for the lobby.
void Analytics::LobbyFps(report::OptionalText place, const FpsCollector::FPSAnalize& main) {
    auto package = NewPackage<report::FpsLobbyPackage>();
    package.User = GetShortUserSection();
    package.UserProgress = Provider().GetUserProgress(0);
    package.Fps = {main.StateStarted, std::move(place), {main.FpsMedian}};
    SendPackage("fps_lobby", package);
}

// The time of the last sample is left alone, so the rhythm of one sample a second runs on across
// periods.
void FpsCollector::ResetState() {
    _stateStarted = Time::UtcMilliseconds();
    _fpsCollection.clear();
}

void FpsCollector::Collect(int fps) {
    // Timed on the UTC clock: on the local one, clocks put back for winter would stop the samples for an hour.
    const int seconds = Truncate((DateTime::UtcNow() - _lastFpsCollectTime).TotalSeconds());
    // The last time is not moved on this path, so short frames add up until a whole second has
    // passed.
    if (seconds < 1) return;
    UpdateLastCollectTime();
    // A gap of 3.4 seconds gives two zeros and then fps, three samples in all. A gap of 75 seconds
    // gives fps alone.
    if (seconds < kSecondsPerMinute) _fpsCollection.insert(_fpsCollection.end(), seconds - 1, 0);
    _fpsCollection.push_back(fps);
}

// Sorts the samples in place, which loses their order in time; nothing here needs it. Samples 30,
// 40, 58, 60, 60, 61, 75 have the median 60. The low tail reaches up to 48 and holds 30 and 40, so
// FpsMin is 35 over 2 seconds. The high tail starts at 72 and holds 75, so FpsMax is 75 over 1
// second. With no samples every field is 0, the start time too.
FpsCollector::FPSAnalize FpsCollector::GetDataAnalize() {
    const int count = CollectedSeconds();
    if (count == 0) return {};
    std::sort(_fpsCollection.begin(), _fpsCollection.end());
    const int32_t median = GetMedian(0, count);

    int low = 1;  // the smallest sample always counts
    int highStart = 0;
    for (; highStart < count; ++highStart) {
        const auto sample = static_cast<float>(_fpsCollection[highStart]);
        // A median of 0 cannot be divided by: samples above 0 then count as high, and zeros as
        // equal to the median.
        const float share = median > 0 ? sample / static_cast<float>(median) : (sample > 0 ? kInfinity : 1);
        if (share >= kHighShare) break;
        if (share <= kLowShare) low = highStart + 1;
    }
    const int high = count - highStart;
    // Without a high tail the median stands for the maximum, over all samples outside the low
    // tail: 30, 60, 60, 60 gives 60 over 3 seconds.
    return {_stateStarted,
            count,
            median,
            GetMedian(0, low),
            low,
            high > 0 ? GetMedian(highStart, high) : median,
            high > 0 ? high : count - low};
}

// Needs sorted samples and a length of at least 1. An even length takes the mean of the middle
// two, rounded down: 60 and 61 give 60.
int32_t FpsCollector::GetMedian(int fromIndex, int length) const {
    const int middle = fromIndex + length / 2;
    return length % 2 ? _fpsCollection[middle] : (_fpsCollection[middle - 1] + _fpsCollection[middle]) / 2;
}

bool Analytics::FPS::IsActive() {
    return TheSession().DataProvider && Provider().CollectFpsActive();
}

void Analytics::FPS::Collect(int fps) {
    Guarded(kFpsContext, [fps] {
        FpsChannels& channels = Channels();
        if (!channels._currentCollector || !IsActive()) return;
        FpsCollector& current = *channels._currentCollector;
        current.Collect(fps);
        // Battle samples are not sent from here, however many there are.
        if (channels._state != FPSState::Lobby || current.CollectedSeconds() < kSecondsPerMinute) return;
        SendFps();
        current.ResetState();
    });
}

void Analytics::FPS::SwitchCollector(FPSCollector collector) {
    Guarded(kFpsContext, [collector] {
        FpsChannels& channels = Channels();
        if (channels._activeCollector == collector) return;
        channels._activeCollector = collector;
        channels._currentCollector = &channels.Of(collector);
        // Time spent on another channel must not look like lost frames: 20 seconds away would
        // otherwise add 19 zeros.
        channels._currentCollector->UpdateLastCollectTime();
    });
}

void Analytics::FPS::SetCollectState(FPSState state, const std::string& place, const std::string& map) {
    Guarded(kFpsContext, [&] {
        FpsChannels& channels = Channels();
        if (channels._state == state && channels._place == place) return;
        // Goes first, because it reads the old state, place, map and samples, all of which are
        // replaced below. A change of the map alone never gets this far.
        SendFps();
        for (FpsCollector* collector : {&channels._mainCollector, &channels._scopeCollector, &channels._thirdCollector})
            collector->ResetState();
        channels._currentCollector = &channels._mainCollector;
        channels._activeCollector = FPSCollector::Main;
        channels._state = state;
        channels._place = place;
        channels._map = map;
    });
}

// Leaves the samples in place, so the callers above clear them after it. Past the check for None,
// whatever is not a battle is the lobby.
void Analytics::FPS::SendFps() {
    if (!IsActive() || Channels()._state == FPSState::None) return;
    Reporting("SendFps", [] { (Channels()._state == FPSState::Battle ? SendBattleFps : SendLobbyFps)(Channels()); });
}

}  // namespace services
