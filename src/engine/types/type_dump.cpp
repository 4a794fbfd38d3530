/*
 * Turns type descriptions into one JSON text. DumpTypes first gathers the types of the registry
 * and the roots into a map through Reach, then has Dump write one object for each entry. Types
 * name one another by full name instead of being nested, so types that refer to each other in a
 * circle can still be written. Attributes arrive as std::any and go to the run's AttributeWriters,
 * which picks a writing function by the attribute's C++ type.
 */
#include "engine/types/type_dump.h"

#include <fmt/format.h>

#include "engine/frame/runtime.h"
#include "engine/text/strings.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

// The kind's number is the index, so the names must keep the order of the enumerators. A kind
// numbered 9 or more makes at() throw std::out_of_range instead of reading past the array.
std::string_view KindName(ETypeKind kind) {
    constexpr std::array<std::string_view, 9> kNames = {"Bool",   "Integer", "Float",   "Text",     "Enum",
                                                        "Record", "List",    "Pointer", "Reference"};
    return kNames.at(static_cast<size_t>(kind));
}

// The getter is called only when it is set; a null one becomes the bare JSON word null, without
// quotes.
std::string TypeName(MetaTypeGetter type) {
    return type ? QuoteJson(type().FullName) : "null";
}

// Wraps a function for one attribute type in one that takes std::any, the only shape the map can
// hold. kWrite is set by the first call for an A and kept for the whole process, so each attribute
// type has one function however many AttributeWriters are made.
template <class A>
void AddWriter(std::map<std::type_index, AttributeWriters::Writer>& writers, std::string (*write)(const A&)) {
    // A function without captures per kind, so the writer itself holds no state.
    static std::string (*const kWrite)(const A&) = write;
    // The key is the type that the any must hold, so the cast succeeds as long as Write looks
    // writers up by attribute.type().
    writers[typeid(A)] = [](const std::any& attribute) { return kWrite(std::any_cast<const A&>(attribute)); };
}

std::string Attributes(const MetaAttributes& attributes) {
    std::vector<std::string> written;
    written.reserve(attributes.size());
    for (const std::any& attribute : attributes) written.push_back(AttributeWriters::Current().Write(attribute));
    return "[" + Join(",", written) + "]";
}

// Walks depth first through the base, the field types and the element type. The map doubles as the
// record of visited types: a type is entered before its neighbours are followed, so a record with
// a list of itself ends the walk at the second meeting. The map keeps bare pointers, which relies
// on descriptions outliving the dump.
void Reach(const MetaType& type, std::map<std::string, const MetaType*, std::less<>>& found) {
    if (!found.try_emplace(type.FullName, &type).second) return;
    if (type.Base) Reach(*type.Base, found);
    for (const MetaField& field : type.Fields) Reach(field.Type(), found);
    if (type.Element) Reach(type.Element(), found);
}

std::string Dump(const MetaType& type) {
    std::vector<std::string> fields;
    fields.reserve(type.Fields.size());
    for (const MetaField& field : type.Fields) {
        fields.push_back(fmt::format(R"({{"name":{},"type":{},"attributes":{}}})", QuoteJson(field.Name),
                                     TypeName(field.Type), Attributes(field.Attributes)));
    }
    std::vector<std::string> methods;
    // Unlike fields, which are all written, methods appear only when they carry an attribute.
    for (const MetaMethod& method : type.Methods) {
        if (!method.Attributes.empty()) {
            methods.push_back(
                fmt::format(R"({{"name":{},"attributes":{}}})", QuoteJson(method.Name), Attributes(method.Attributes)));
        }
    }
    std::vector<std::string> enumerators;
    enumerators.reserve(type.Enumerators.size());
    for (const MetaEnumerator& each : type.Enumerators) {
        enumerators.push_back(fmt::format(R"({{"name":{},"value":{}}})", QuoteJson(each.Name), each.Value));
    }
    // Doubled braces are fmt's escape for one literal brace. The name helpers bring their own
    // quotes or the word null, so their places in the format have none; KindName brings none, so
    // its place is quoted.
    return fmt::format(
        R"({{"name":{},"fullName":{},"kind":"{}","base":{},"attributes":{},"fields":[{}],"methods":[{}],)"
        R"("enumerators":[{}]}})",
        QuoteJson(type.Name), QuoteJson(type.FullName), KindName(type.Kind),
        type.Base ? QuoteJson(type.Base->FullName) : "null", Attributes(type.Attributes), Join(",", fields),
        Join(",", methods), Join(",", enumerators));
}

}  // namespace

AttributeWriters& AttributeWriters::Current() {
    return Service<AttributeWriters>();
}

AttributeWriters::AttributeWriters() {
    AddWriter<TableAttribute>(_writers, [](const TableAttribute& table) {
        return fmt::format(
            R"("PageSize":{},"TrimStart":{},"ControlsMove":{},"ControlsDuplicate":{},"ControlsOnTheLeft":{},)"
            R"("ControlsOnTheRight":{},"GroupsField":{},"GroupsSeparator":{},"GroupAddUpDownButtons":{})",
            table.PageSize, table.TrimStart, table.ControlsMove, table.ControlsDuplicate, table.ControlsOnTheLeft,
            table.ControlsOnTheRight, table.GroupsField.empty() ? "null" : QuoteJson(table.GroupsField),
            QuoteJson(std::string(1, table.GroupsSeparator)), table.GroupAddUpDownButtons);
    });
    AddWriter<MinMaxAttribute>(_writers, [](const MinMaxAttribute& range) {
        return fmt::format(R"("_min":{},"_max":{})", range._min, range._max);
    });
    AddWriter<RangeAttribute>(_writers, [](const RangeAttribute& range) {
        return fmt::format(R"("Min":{},"Max":{})", range.Min, range.Max);
    });
    AddWriter<MinAttribute>(_writers, [](const MinAttribute& floor) { return fmt::format(R"("Min":{})", floor.Min); });
    AddWriter<UnitsAttribute>(_writers, [](const UnitsAttribute& units) {
        return fmt::format(R"("Kind":{})", QuoteJson(EnumName(units.Kind)));
    });
    AddWriter<EntityTypeAssetAttribute>(_writers, [](const EntityTypeAssetAttribute& asset) {
        return fmt::format(R"("_type":{})", TypeName(asset._type));
    });
    AddWriter<HeaderAttribute>(
        _writers, [](const HeaderAttribute& header) { return fmt::format(R"("Text":{})", QuoteJson(header.Text)); });
    AddWriter<WillFindAttribute>(
        _writers, [](const WillFindAttribute& find) { return fmt::format(R"("Text":{})", QuoteJson(find.Text)); });
}

// A header with the text Sound becomes {"kind":"HeaderAttribute","Text":"Sound"}. The comma is
// added only when the writer returned something, since a trailing comma would make the JSON
// invalid.
std::string AttributeWriters::Write(const std::any& attribute) const {
    std::string written = R"({"kind":)" + QuoteJson(ShortTypeName(attribute.type()));
    if (const auto writer = _writers.find(attribute.type()); writer != _writers.end()) {
        const std::string parameters = writer->second(attribute);
        if (!parameters.empty()) written += "," + parameters;
    }
    return written + "}";
}

std::string QuoteJson(std::string_view text) {
    std::string quoted = "\"";
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') {
            quoted += '\\';
            quoted += letter;
        } else if (static_cast<unsigned char>(letter) < ' ') {
            quoted += fmt::format("\\u{:04x}", letter);
        } else {
            quoted += letter;
        }
    }
    return quoted + "\"";
}

std::string DumpTypes(const TypeRegistry& registry, std::span<const MetaType* const> roots) {
    // The ordered map makes the output independent of the order in which the registry lists its
    // types. Where two descriptions share a full name, the one met first is written.
    std::map<std::string, const MetaType*, std::less<>> found;
    registry.ForEach([&](const MetaType& type) { Reach(type, found); });
    for (const MetaType* root : roots) Reach(*root, found);
    std::vector<std::string> types;
    types.reserve(found.size());
    for (const auto& [name, type] : found) types.push_back(Dump(*type));
    return "[\n" + Join(",\n", types) + "\n]\n";
}

}  // namespace engine
