#pragma once

// What the design tools read of the types: every class and enumeration with its fields, methods and the marks of
// editor_attributes.h, as JSON.

#include <typeindex>

#include "engine/types/meta_type.h"

namespace engine {

class TypeRegistry;

/// How the design tools see the marks: each kind of attribute written as the members of a JSON object.
class AttributeWriters {
public:
    /// Writes one attribute's parameters as `"name":value` pairs joined by commas; the kind is written beside them.
    using Writer = std::string (*)(const std::any& attribute);

    /// The current run's; it knows the marks of editor_attributes.h from the start.
    static AttributeWriters& Current();
    AttributeWriters();

    void Add(const std::type_info& attribute, Writer writer) { _writers[attribute] = writer; }
    /// {"kind":"MinMaxAttribute","_min":1,"_max":40}; an attribute without a writer gives its kind alone.
    std::string Write(const std::any& attribute) const;

private:
    std::map<std::type_index, Writer> _writers;
};

/// A JSON text, quoted.
std::string QuoteJson(std::string_view text);

/// Every type that the registry knows, and every type that the `roots` and their fields reach, one JSON object each,
/// in an array ordered by full name.
std::string DumpTypes(const TypeRegistry& registry, std::span<const MetaType* const> roots = {});

}  // namespace engine
