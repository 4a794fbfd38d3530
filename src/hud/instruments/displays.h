#pragma once

#include "engine/canvas/graphics/image.h"
#include "hud/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace scene {
class DisableTimeout;
}

namespace hud {

/// The colour at a share of the way through evenly spaced ones.
Color ColorAlong(const std::vector<Color>& gradient, float share);

/// The frame rate. Like the latency, it leaves refreshing to a periodic rebinder.
class FPSDisplay final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<FPSDisplay>& type);

    int FPS() const;
};

/// The time that input takes to the server and back, as a figure and a colour.
class NetLatencyDisplay final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<NetLatencyDisplay>& type);

    void Update() override;

private:
    Vec2 _netLatencyRange{0.05f, 0.3f};  // the best and the worst, in seconds
    Handle<Image> _image;
    std::vector<Color> _latencyGradient;  // from the worst to the best
};

/// A line of a kill feed, which shows for a while after it is set.
class HudKillRecord final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<HudKillRecord>& type);

    void Set(std::string mobName, std::string killerName, Sprite weapon);

private:
    Handle<DisableTimeout> _timeout;
    std::string _mobName;
    std::string _killerName;
    Sprite _weapon;
};

}  // namespace hud
