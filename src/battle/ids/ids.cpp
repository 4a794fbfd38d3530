/*
 * Packs session and index into the 16-bit ids of seats and mobs, and checks, compares and prints
 * the battle's ids.
 */
#include "battle/ids/mob_id.h"
#include "battle/ids/shoot_ids.h"
#include "engine/text/format.h"
#include "framework/log/debug.h"

namespace battle {
namespace {

uint16_t PackId(int session, int sessionsCapacity, int index, int indexCapacity) {
    if (session < 0 || session >= sessionsCapacity) throw std::out_of_range("session");
    if (index < 0 || index >= indexCapacity) throw std::out_of_range("player");
    // The session is stored one higher, so that no packed id is 0, the null id. Seat 5 of session
    // 2 gives 3 * 16 + 5 = 53.
    return static_cast<uint16_t>((session + 1) * indexCapacity + index);
}

}  // namespace

PlayerId::PlayerId(int session, int player) : _data(PackId(session, SessionsCapacity, player, PlayersCapacity)) {}

void PlayerId::ThrowNull() {
    throw std::logic_error("id is null");
}

std::string PlayerId::ToString() const {
    return IsNull() ? "Null" : Format("({0}:{1})", SessionId(), int{Player()});
}

MobId::MobId(int session, int player) : _data(PackId(session, SessionsCapacity, player, MobsCapacity)) {}

// Compares the parts, as the raw values differ by capacity: seat 5 of session 2 is 53, its mob
// 773. Two nulls are equal.
bool MobId::operator==(PlayerId seat) const {
    if (IsNull() || seat.IsNull()) return IsNull() == seat.IsNull();
    return SessionId() == seat.SessionId() && Mob() == seat.Player();
}

std::string MobId::ToString() const {
    return IsNull() ? "Null" : Format("({0}:{1})", SessionId(), int{Mob()});
}

// A bad number still makes an id: 64 becomes 0, which is undefined, and 70 becomes group 6.
ShootGroupId::ShootGroupId(int number) : _data(number & kMaxNumber) {
    if (number < 1 || number > kMaxNumber) Debug::LogError("Incorrect shoot group id {0}", number);
}

std::string ShootGroupId::ToString() const {
    return IsUndefined() ? "Undefined" : Format("({0})", int{_data});
}

std::string ShootPointId::ToString() const {
    return IsUndefined() ? "Undefined" : Format("({0}:{1})", int{Group().Id()}, int{Index()});
}

}  // namespace battle
