/*
 * Hands out timed slots by index: one is free again once its end is no later than the caller's
 * clock, so nothing has to be cleared.
 */
#include "scene/game/blackouts.h"

namespace scene {
namespace {

float AlphaOf(EAlphaChanel channel) {
    constexpr float kTranslucentAlpha = 0.75f;
    if (channel == EAlphaChanel::Opaque) return 1;
    return channel == EAlphaChanel::Transparent ? 0 : kTranslucentAlpha;
}

}  // namespace

int Blackouts::Request(float now, float timeout, std::string message, EAlphaChanel alphaChanel) {
    for (size_t index = 0; index < _slots.size(); ++index) {
        if (_slots[index].EndTime > now) continue;
        _slots[index] = {now + timeout, std::move(message), alphaChanel};
        return static_cast<int>(index);
    }
    return kNoTicket;
}

bool Blackouts::EndAt(int ticket, float time) {
    if (ticket < 0 || ticket >= static_cast<int>(_slots.size())) return false;
    _slots[ticket].EndTime = time;
    return true;
}

void Blackouts::EndAllAt(float time) {
    for (BlackoutData& slot : _slots) slot.EndTime = time;
}

// The alpha is the highest of all active slots, while the message comes from the one ending last.
// With Opaque ending at 5 and Translucent at 8, time 4 gives the second's message at alpha 1, and
// time 6 the same message at 0.75.
std::optional<Blackouts::Picture> Blackouts::PictureAt(float now) const {
    const BlackoutData* latest = nullptr;
    float alpha = 0;
    for (const BlackoutData& slot : _slots) {
        if (slot.EndTime <= now) continue;
        alpha = std::max(alpha, AlphaOf(slot.AlphaChanel));
        if (!latest || slot.EndTime > latest->EndTime) latest = &slot;
    }
    if (!latest) return std::nullopt;
    return Picture{latest->Message, alpha};
}

}  // namespace scene
