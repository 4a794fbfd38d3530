#pragma once

// The kinds of field that lobby messages carry, over the message table of the framework.

#include <array>

#include "framework/messages/message_table.h"
#include "gamedata/ids/public_id.h"
#include "gamedata/records/record_fields.h"
#include "gamedata/rewards/battle_score_types.h"
#include "lobby_service/layer.h"

namespace lobby_service {

/// A field, in either direction. Ids travel as their raw numbers.
template <class Io, class T>
void WireField(const Io& io, std::string_view key, T& value) {
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_same_v<Plain, EntityType>) {
        IdField(io, key, value);
    } else if constexpr (std::is_same_v<Plain, BattleScoreTypeId>) {
        io.Field(key, value.Id);
    } else if constexpr (std::is_same_v<Plain, PublicId>) {
        uint64_t raw = value.Raw();
        io.Field(key, raw);
        if constexpr (Io::kLoading) value = PublicId(raw);
    } else {
        io.Field(key, value);
    }
}

/// The field list of a body that is the operation's arguments in order. A record under the empty key goes inline.
template <size_t Count>
struct KeyedFields {
    void operator()([[maybe_unused]] auto io, auto&... values) const {
        static_assert(sizeof...(values) == Count);
        [[maybe_unused]] auto key = Keys.begin();
        (WireField(io, *key++, values), ...);
    }

    std::array<std::string_view, Count> Keys;
};

constexpr auto Keys(auto... keys) {
    return KeyedFields<sizeof...(keys)>{{std::string_view(keys)...}};
}

/// The ticks, with bit 62 set for UTC; a local time travels as its UTC ticks with bit 63 set.
int64_t ToBinaryDate(DateTime time);
DateTime FromBinaryDate(int64_t binary);

}  // namespace lobby_service
