/*
 * Feeds small readouts: the frame rate, the latency as a number and a colour, and a kill feed
 * line. The first two are read from the game when a binding asks, and the colour is set each
 * frame; the kill line is pushed by Set().
 */
#include "hud/instruments/displays.h"

#include "battle_protocol/client/client_update_system.h"
#include "engine/types/type_builder.h"
#include "hud/screen/local_battle.h"
#include "net/game/game.h"
#include "scene/views/entity_view.h"

namespace hud {
namespace {

// Zero without a session, which the display shows as the best colour.
float NetLatency() {
    const ClientUpdateSystem* session = LocalWorld().LocalSessionSystem();
    return session ? session->NetLatency() : 0;
}

}  // namespace

// With three colours, a share of 0.75 gives place 1.5, halfway between the second and the third. A
// share of 1 lands exactly on the last, so the rounding up stays in range. The empty check must
// come first, as size() - 1 would wrap round.
Color ColorAlong(const std::vector<Color>& gradient, float share) {
    if (gradient.empty()) return Color::White();
    const float place = Clamp01(share) * (gradient.size() - 1);
    return Lerp(gradient[FloorToInt(place)], gradient[CeilToInt(place)], place - std::floor(place));
}

void FPSDisplay::Describe(TypeBuilder<FPSDisplay>& type) {
    type.Base<APropertyBindableBehaviour>().Bindable("FpsValue", &FPSDisplay::FPS);
}

int FPSDisplay::FPS() const {
    return net::Game::FPS();
}

void NetLatencyDisplay::Describe(TypeBuilder<NetLatencyDisplay>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_netLatencyRange", &NetLatencyDisplay::_netLatencyRange)
        .Field("_image", &NetLatencyDisplay::_image)
        .Field("_latencyGradient", &NetLatencyDisplay::_latencyGradient)
        .Bindable("NetLatencyMsec", [] { return RoundToInt(NetLatency() * 1000); });
}

void NetLatencyDisplay::Update() {
    // The range is passed worst first because the gradient starts with the worst: from 0.3 to
    // 0.05, a latency of 0.175 seconds gives 0.5.
    _image->SetColor(ColorAlong(_latencyGradient, InverseLerp(_netLatencyRange.y, _netLatencyRange.x, NetLatency())));
}

void HudKillRecord::Describe(TypeBuilder<HudKillRecord>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_timeout", &HudKillRecord::_timeout)
        .Bindable("MobName", &HudKillRecord::_mobName)
        .Bindable("KillerName", &HudKillRecord::_killerName)
        .Bindable("Weapon", &HudKillRecord::_weapon);
}

// The fields are filled before the rebind, so that the bindings read the new values, and the
// timeout starts last.
void HudKillRecord::Set(std::string mobName, std::string killerName, Sprite weapon) {
    _mobName = std::move(mobName);
    _killerName = std::move(killerName);
    _weapon = std::move(weapon);
    RebindProperty({"MobName", "KillerName", "Weapon"});
    _timeout->Activate();
}

}  // namespace hud
