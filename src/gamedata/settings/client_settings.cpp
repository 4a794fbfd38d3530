/*
 * Draws loading tips and works out the lobby's shown player count. Both read only their section's
 * settings and their arguments, and only the tip is left to chance.
 */
#include "gamedata/settings/client_settings.h"

#include <glm/gtc/noise.hpp>

#include "engine/math/math.h"
#include "framework/containers/list_extensions.h"

namespace gamedata {

namespace {

/// From about -1 to 1.
float CounterNoise(float x, float y) {
    constexpr float kFrequency = 0.01f;
    constexpr float kSeedOffset = 13.37f;
    return glm::simplex(Vec2(x, y) * kFrequency + kSeedOffset);
}

}  // namespace

GameTipInfo GameTipsGdInfoSection::GetTip(int playerLevel, std::span<const GameTipInfo> exceptTips) const {
    std::vector<GameTipInfo> fitting;
    std::vector<GameTipInfo> fresh;
    for (const GameTipInfo& tip : _tips) {
        if (!tip.PlayerLevel.ContainsInclusive(playerLevel)) continue;
        fitting.push_back(tip);
        // A tip listed twice enters `fresh` once but `fitting` twice, so repeats raise its odds
        // only in the fallback.
        if (std::ranges::count(exceptTips, tip) + std::ranges::count(fresh, tip) == 0) fresh.push_back(tip);
    }
    return IListExtensions::Random(fresh.empty() ? fitting : fresh);
}

int OnlineSettings::GetFakePlayersCount(int realPlayers, float serverTime) const {
    constexpr float kDriftTime = 190.2f;
    constexpr float kRippleTime = 3.33f;
    // The slow drift and the half-strength ripple stay within about -1.5 to 1.5, so a `PlayersMin`
    // of 100 gives a base of about 25 to 175.
    const float wave = CounterNoise(serverTime / kDriftTime, 0) + 0.5f * CounterNoise(0, serverTime / kRippleTime);
    const auto least = static_cast<float>(PlayersMin);
    const float base = std::max(0.0f, wave * (0.5f * least) + least);
    const float shown = std::max(base, static_cast<float>(realPlayers));
    // How near the shown count is to the most, and the multiplier from that, in double.
    const double span = static_cast<double>(PlayersMax) - base;
    // With the default settings and a wave of 0, 550 real players give 450 / 900 = 0.5, a
    // multiplier of 1.5 and a count of 825. The zero check keeps out a division by zero when the
    // base equals `PlayersMax`.
    const double fullness = span == 0 ? 0 : std::clamp((double{shown} - base) / span, 0.0, 1.0);
    return Truncate(shown * (PlayersMultMin + (1.0 - PlayersMultMin) * fullness));
}

}  // namespace gamedata
