#include "gamedata/settings/client_settings.h"

#include <glm/gtc/noise.hpp>

#include "framework/containers/list_extensions.h"
#include "framework/util/math_utils.h"

namespace gamedata {

namespace {

/// From about -1 to 1.
float CounterNoise(float x, float y) {
    constexpr float kFrequency = 0.01f;
    constexpr float kSeedOffset = 13.37f;
    return glm::simplex(Vec2(x, y) * kFrequency + kSeedOffset);
}

}  // namespace

GameTipInfo GameTipsGdInfoSection::GetTip(int playerLevel, std::span<const GameTipInfo> exceptTips,
                                          TipSetting setting) const {
    std::vector<GameTipInfo> fitting;
    std::vector<GameTipInfo> fresh;
    for (const GameTipInfo& tip : _tips) {
        // A tip that speaks of a control the coming battle lacks would send the player looking for what is not there.
        if (!tip.PlayerLevel.ContainsInclusive(playerLevel) || (tip.NeedsMap && !setting.HasMap) ||
            (tip.NeedsDrones && !setting.HasDrones) || (setting.IsLesson && !tip.InLessons))
            continue;
        fitting.push_back(tip);
        if (std::ranges::count(exceptTips, tip) + std::ranges::count(fresh, tip) == 0) fresh.push_back(tip);
    }
    return IListExtensions::Random(fresh.empty() ? fitting : fresh);
}

int OnlineSettings::GetFakePlayersCount(int realPlayers, float serverTime) const {
    constexpr float kDriftTime = 190.2f;
    constexpr float kRippleTime = 3.33f;
    const float wave = CounterNoise(serverTime / kDriftTime, 0) + 0.5f * CounterNoise(0, serverTime / kRippleTime);
    const auto least = static_cast<float>(PlayersMin);
    const float base = std::max(0.0f, wave * (0.5f * least) + least);
    const float shown = std::max(base, static_cast<float>(realPlayers));
    const float fullness = MathUtils::InverseLerp(base, static_cast<float>(PlayersMax), shown);
    return Truncate(shown * (fullness == 1 ? 1 : MathUtils::Lerp(PlayersMultMin, 1, fullness)));
}

}  // namespace gamedata
