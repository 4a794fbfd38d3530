#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/layer.h"

namespace scene {

enum class EAlphaChanel : int32_t { Translucent, Transparent, Opaque };

/// The requests to cover the screen. Each has its own end; the one that ends last is shown.
class Blackouts {
public:
    static constexpr int kNoTicket = -1;

    struct Picture {
        std::string Message;
        float Alpha = 0;
    };

    /// `kNoTicket` when all slots are taken.
    int Request(float now, float timeout, std::string message, EAlphaChanel alphaChanel);
    /// False, and nothing ends, when the ticket names no slot.
    bool EndAt(int ticket, float time);
    void EndAllAt(float time);
    /// Nothing while no request is active.
    std::optional<Picture> PictureAt(float now) const;

private:
    struct BlackoutData {
        float EndTime = 0;
        std::string Message;
        EAlphaChanel AlphaChanel = EAlphaChanel::Translucent;
    };

    std::array<BlackoutData, 30> _slots;
};

}  // namespace scene
