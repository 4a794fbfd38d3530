/*
 * Pairs a perk's type with a level, and looks its kind up in the current design data on each call
 * instead of storing it.
 */
#include "gamedata/perks/selected_buff.h"

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/perks/buff_settings.h"

namespace gamedata {

SelectedBuff::SelectedBuff(EntityType type, BuffLevel level) : Type(type), Level(level) {
    if (type.IsNone()) throw std::invalid_argument("Type is None");
}

BuffKind SelectedBuff::Kind() const {
    if (Type.IsNone()) return BuffKind::None;
    // The cast gives null both for a missing record and for one that is no perk.
    const auto* settings = dynamic_cast<const BuffSettings*>(GDInfo::Current().TryGet(Type));
    return settings ? settings->Kind : BuffKind::None;
}

std::string SelectedBuff::ToString() const {
    return Format("{0} {1}", Type, EnumName(Level));
}

// State and end time keep their defaults, ready and 0.
ConditionalBuff::ConditionalBuff(const BuffSettings& perk, BuffLevel level)
    : Buff(perk.Type(), level), Condition(perk.Condition) {}

}  // namespace gamedata
