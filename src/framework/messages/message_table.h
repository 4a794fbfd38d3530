#pragma once

// A message is defined once, as its id, the operation that it stands for, and a list of its fields. The same
// definition writes and reads it, in either encoding; a protocol keeps its messages in a tuple, its table.

#include <span>
#include <tuple>
#include <vector>

#include "framework/messages/links.h"
#include "framework/serialization/serializer.h"

namespace framework {

/// The field list of a message that is only a header.
struct NoBody {
    void operator()(auto, auto&...) const {}
};

/// What an argument is read into: a span arrives as the vector that holds it.
template <class T>
struct MessageArgument {
    using Type = std::remove_cvref_t<T>;
};
template <class T>
struct MessageArgument<std::span<const T>> {
    using Type = std::vector<T>;
};
template <class T>
using MessageArgumentOf = typename MessageArgument<std::remove_cvref_t<T>>::Type;

template <class TId, class Api, class Result, class TFields, class... Args>
struct Message {
    static constexpr bool kHasBody = !std::is_same_v<TFields, NoBody>;

    /// `fields(io, args&...)` lists the arguments' fields for both directions.
    constexpr Message(TId id, Result (Api::*operation)(Args...), TFields fields, EChannel channel = EChannel::Reliable)
        : Id(id), Operation(operation), Fields(fields), Channel(channel) {}

    void Write(ISerializer& out, const std::remove_cvref_t<Args>&... args) const { Fields(Saving(out), args...); }

    /// Reads all arguments, then returns what `call` makes of them.
    auto Read(ISerializer& in, const auto& call) const {
        std::tuple<MessageArgumentOf<Args>...> args;
        std::apply([&](auto&... values) { Fields(Loading(in), values...); }, args);
        return std::apply(call, args);
    }

    Result Deliver(ISerializer& in, Api& receiver) const {
        return Read(in, [&](auto&... args) { return (receiver.*Operation)(args...); });
    }

    TId Id;
    Result (Api::*Operation)(Args...);
    TFields Fields;
    EChannel Channel;  // the one on which it goes
};

/// Calls `visit` with the message of that id; false when the table has none.
bool FindMessage(const auto& table, uint8_t id, const auto& visit) {
    return std::apply(
        [&](const auto&... message) {
            return ((static_cast<uint8_t>(message.Id) == id && (visit(message), true)) || ...);
        },
        table);
}

}  // namespace framework
