#pragma once

// A lobby message is defined once, as its id, the operation that it stands for, and a list of its fields. The same
// definition writes and reads it, in either encoding.

#include <array>
#include <tuple>

#include "framework/serialization/serializer.h"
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

/// The field list of a message that is only a header.
struct NoBody {
    void operator()(auto) const {}
};

template <class TId, class Api, class Result, class TFields, class... Args>
struct Message {
    static constexpr bool kHasBody = !std::is_same_v<TFields, NoBody>;

    constexpr Message(TId id, Result (Api::*operation)(Args...), TFields fields)
        : Id(id), Operation(operation), Fields(fields) {}

    void Write(ISerializer& out, const std::remove_cvref_t<Args>&... args) const { Fields(Saving(out), args...); }

    /// Reads all arguments, then returns what `call` makes of them.
    auto Read(ISerializer& in, const auto& call) const {
        std::tuple<std::remove_cvref_t<Args>...> args;
        std::apply([&](auto&... values) { Fields(Loading(in), values...); }, args);
        return std::apply(call, args);
    }

    Result Deliver(ISerializer& in, Api& receiver) const {
        return Read(in, [&](auto&... args) { return (receiver.*Operation)(args...); });
    }

    TId Id;
    Result (Api::*Operation)(Args...);
    TFields Fields;
};

/// The ticks, with bit 62 set for UTC; a local time travels as its UTC ticks with bit 63 set.
int64_t ToBinaryDate(DateTime time);
DateTime FromBinaryDate(int64_t binary);

/// Calls `visit` with the message of that id; false when the table has none.
bool FindMessage(const auto& table, uint8_t id, const auto& visit) {
    return std::apply(
        [&](const auto&... message) {
            return ((static_cast<uint8_t>(message.Id) == id && (visit(message), true)) || ...);
        },
        table);
}

}  // namespace lobby_service
