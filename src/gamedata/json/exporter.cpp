/*
 * Turns a described value into JSON text by walking its type description. Each value passes
 * through SerializeSomething, which picks a writer by the kind of its type; the writers for lists,
 * records and pointers call it again for what they hold. Numbers and booleans come out as texts,
 * and a record is wrapped in an object under its document name unless it is bare.
 */
#include <nlohmann/json.hpp>

#include "engine/platform/folders.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/json/document_types.h"
#include "gamedata/json/server_settings.h"

namespace gamedata {

namespace {

using Json = nlohmann::ordered_json;

Json SerializeSomething(MetaValue value);

// Handles the four kinds that GetTokenType calls primitive, so the default case is Text and the
// address holds a std::string.
Json SerializePrimitive(MetaValue value) {
    const MetaType& type = *value.Type;
    switch (type.Kind) {
        case ETypeKind::Bool: return ToText(value.Integer() != 0);
        case ETypeKind::Integer: return std::to_string(value.Integer());
        // The precision follows the stored width: 7 significant digits for a float, 15 for a wider
        // type.
        case ETypeKind::Float: return FormatNumber(value.Number(), type.Size == sizeof(float) ? "G7" : "G15");
        default: return *static_cast<const std::string*>(value.Address);
    }
}

Json SerializeEnum(MetaValue value) {
    return value.Type->EnumText(value.Integer());
}

Json SerializeCollection(MetaValue value) {
    const MetaType& type = *value.Type;
    // Starts as an array because a default Json is null, and an empty list has to come out as [].
    auto elements = Json::array();
    for (size_t i = 0; i < type.Count(value.Address); ++i) {
        elements.push_back(SerializeSomething({&type.Element(), type.At(value.Address, i)}));
    }
    return elements;
}

/// A member's name and node, by the kind of its declared type.
std::pair<std::string_view, Json> SerializeField(std::string_view name, MetaValue member) {
    return {name, SerializeSomething(member)};
}

/// The stored members, base classes' first, under their names.
void SerializeFieldsRecursive(MetaValue value, Json& members) {
    ForEachStoredMember(value, [&](std::string_view name, MetaValue member) {
        auto [key, node] = SerializeField(name, member);
        members[key] = std::move(node);
    });
}

Json SerializeRecord(MetaValue value) {
    auto node = Json::object();
    // The conditional yields a reference: a bare record fills node itself, another fills a new
    // object stored in node under its document name, which gives {"name": {members}}.
    SerializeFieldsRecursive(value, IsBare(*value.Type) ? node : node[DocumentName(*value.Type)] = Json::object());
    return node;
}

/// Bare, as its keys are: no type name.
Json SerializeAnimationCurve(MetaValue value) {
    return SerializeRecord(value);
}

/// The object named by its actual class, or null.
Json SerializeClass(MetaValue value) {
    const MetaValue pointee = value.Type->Pointee(value.Address);
    return pointee ? SerializeSomething(pointee) : nullptr;
}

Json SerializeSomething(MetaValue value) {
    using enum ServerSettingsImporter::ObjectType;
    switch (ServerSettingsImporter::GetTokenType(*value.Type)) {
        case Primitive: return SerializePrimitive(value);
        case Enum: return SerializeEnum(value);
        case Collection: return SerializeCollection(value);
        case Record: return SerializeRecord(value);
        case AnimationCurve: return SerializeAnimationCurve(value);
        case Class: return SerializeClass(value);
    }
    return nullptr;
}

}  // namespace

std::string ServerSettingsExporter::Serialize(const GDInfo& root) {
    return Serialize(ValueOf(const_cast<GDInfo&>(root)));  // descriptions know no const; nothing is written
}

std::string ServerSettingsExporter::Serialize(MetaValue value) {
    // Writes without indentation, and throws if a text is not valid UTF-8.
    return SerializeSomething(value).dump();
}

std::string ServerSettingsExporter::ResourceFolderPath() {
    return Files::Combine(Folders::Data(), "Resources");
}

}  // namespace gamedata
