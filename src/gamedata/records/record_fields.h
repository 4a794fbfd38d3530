#pragma once

// Kinds of field that the shared records have in common, for both directions of a field list.

#include "framework/serialization/serializer.h"
#include "gamedata/ids/entity_type.h"

namespace gamedata {

/// An entity type travels as its raw 16 bits.
template <class S>
void IdField(const Saving<S>& io, std::string_view name, EntityType id) {
    io.Field(name, id.RawUid());
}
template <class S>
void IdField(const Loading<S>& io, std::string_view name, EntityType& id) {
    id = EntityType(io.Serializer().GetUInt16(name));
}

/// The slots of a fixed array as "name0", "name1" and so on.
template <class Wire>
void NumberedFields(auto io, std::string_view name, auto& slots, std::type_identity<Wire> wire) {
    int index = 0;
    for (auto& slot : slots) io.Field(std::string(name) + std::to_string(index++), slot, wire);
}

}  // namespace gamedata
