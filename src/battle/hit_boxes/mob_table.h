#pragma once

#include "battle/ids/mob_id.h"

namespace battle {

/// One slot for each mob id. A session's slots lie side by side, and reach only as far as its highest index in use.
template <class T>
class MobTable {
public:
    /// Makes the slot when there is none yet.
    T& operator[](MobId id) {
        auto& slots = _sessions[id.SessionId()];
        if (slots.size() <= id.Mob()) slots.resize(id.Mob() + 1);
        return slots[id.Mob()];
    }
    const T* Find(MobId id) const {
        const auto slots = Session(id.SessionId());
        return id.Mob() < slots.size() ? &slots[id.Mob()] : nullptr;
    }
    /// By mob index.
    std::span<const T> Session(uint16_t sessionId) const { return _sessions.at(sessionId); }
    void ClearSession(uint16_t sessionId) {
        if (sessionId < _sessions.size()) _sessions[sessionId] = std::vector<T>();
    }

private:
    std::array<std::vector<T>, MobId::SessionsCapacity> _sessions;
};

}  // namespace battle
