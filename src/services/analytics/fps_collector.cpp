#include "services/analytics/fps_collector.h"

#include "services/analytics/reporting.h"

namespace services {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr float kLowShare = 0.8f;  // of the median
constexpr float kHighShare = 1.2f;

struct FpsChannels {
    FpsCollector& Of(Analytics::FPSCollector channel) { return Collectors.at(static_cast<size_t>(channel)); }

    Analytics::FPSState State = Analytics::FPSState::None;
    std::optional<Analytics::FPSCollector> Active;
    std::optional<std::string> Place;
    std::string Map;
    std::array<FpsCollector, 3> Collectors;
};

FpsChannels& Channels() {
    return Service<FpsChannels>();
}

report::FpsBattlePackage::SampleStruct SampleOf(FpsCollector& collector) {
    const FpsCollector::FPSAnalize all = collector.GetDataAnalize();
    return {all.StateTime, all.FpsMin, all.FpsMinTime, all.FpsMax, all.FpsMaxTime, all.FpsMedian};
}

void SendBattleFps(FpsChannels& channels) {
    auto& [main, scope, third] = channels.Collectors;
    auto package = NewPackage<report::FpsBattlePackage>();
    package.Identifiers.BattleKey = channels.Place;
    package.User = GetShortUserSection();
    package.Fps = {main.GetDataAnalize().StateStarted, channels.Map, Provider().GetQualitySetting()};
    package.Samples = {SampleOf(main), SampleOf(scope), SampleOf(third)};
    SendPackage("fps_battle", package);
}

void SendLobbyFps(FpsChannels& channels) {
    const FpsCollector::FPSAnalize main = channels.Of(Analytics::FPSCollector::Main).GetDataAnalize();
    auto package = NewPackage<report::FpsLobbyPackage>();
    package.User = GetShortUserSection();
    package.Fps = {main.StateStarted, channels.Place, {main.FpsMedian}};
    SendPackage("fps_lobby", package);
}

}  // namespace

void FpsCollector::ResetState() {
    _stateStarted = Time::UtcMilliseconds();
    _fpsCollection.clear();
}

void FpsCollector::Collect(int fps) {
    const int seconds = Truncate((DateTime::UtcNow() - _lastFpsCollectTime).TotalSeconds());
    if (seconds < 1) return;
    UpdateLastCollectTime();
    if (seconds < kSecondsPerMinute) _fpsCollection.insert(_fpsCollection.end(), seconds - 1, 0);
    _fpsCollection.push_back(fps);
}

FpsCollector::FPSAnalize FpsCollector::GetDataAnalize() {
    const int count = CollectedSeconds();
    if (count == 0) return {};
    std::sort(_fpsCollection.begin(), _fpsCollection.end());
    const int32_t median = GetMedian(0, count);

    int low = 1;  // the smallest sample always counts
    int highStart = 0;
    for (; highStart < count; ++highStart) {
        const auto sample = static_cast<float>(_fpsCollection[highStart]);
        const float share = median > 0 ? sample / static_cast<float>(median) : (sample > 0 ? kInfinity : 1);
        if (share >= kHighShare) break;
        if (share <= kLowShare) low = highStart + 1;
    }
    const int high = count - highStart;
    return {_stateStarted,
            count,
            median,
            GetMedian(0, low),
            low,
            high > 0 ? GetMedian(highStart, high) : median,
            high > 0 ? high : count - low};
}

int32_t FpsCollector::GetMedian(int fromIndex, int length) const {
    const int middle = fromIndex + length / 2;
    return length % 2 ? _fpsCollection[middle] : (_fpsCollection[middle - 1] + _fpsCollection[middle]) / 2;
}

bool Analytics::FPS::IsActive() {
    return TheSession().DataProvider && Provider().CollectFpsActive();
}

void Analytics::FPS::Collect(int fps) {
    FpsChannels& channels = Channels();
    if (!channels.Active || !IsActive()) return;
    FpsCollector& current = channels.Of(*channels.Active);
    current.Collect(fps);
    if (channels.State != FPSState::Lobby || current.CollectedSeconds() < kSecondsPerMinute) return;
    SendFps();
    current.ResetState();
}

void Analytics::FPS::SwitchCollector(FPSCollector collector) {
    if (Channels().Active.value_or(FPSCollector::Main) == collector) return;
    Channels().Of(collector).UpdateLastCollectTime();
    Channels().Active = collector;
}

void Analytics::FPS::SetCollectState(FPSState state, const std::string& place, const std::string& map) {
    FpsChannels& channels = Channels();
    if (channels.State == state && channels.Place == place) return;
    SendFps();
    for (FpsCollector& collector : channels.Collectors) collector.ResetState();
    channels.Active = FPSCollector::Main;
    channels.State = state;
    channels.Place = place;
    channels.Map = map;
}

void Analytics::FPS::SendFps() {
    if (!IsActive() || Channels().State == FPSState::None) return;
    Reporting("SendFps", [] { (Channels().State == FPSState::Battle ? SendBattleFps : SendLobbyFps)(Channels()); });
}

}  // namespace services
