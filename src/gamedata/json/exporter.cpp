#include <nlohmann/json.hpp>

#include "engine/platform/folders.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/json/document_types.h"
#include "gamedata/json/server_settings.h"

namespace gamedata {

namespace {

nlohmann::ordered_json WriteNode(MetaValue value) {
    const MetaType& type = *value.Type;
    switch (type.Kind) {
        case ETypeKind::Bool: return ToText(value.Integer() != 0);
        case ETypeKind::Integer: return std::to_string(value.Integer());
        case ETypeKind::Float: return FormatNumber(value.Number(), type.Size == sizeof(float) ? "G7" : "G15");
        case ETypeKind::Text: return *static_cast<const std::string*>(value.Address);
        case ETypeKind::Enum: return type.EnumText(value.Integer());
        case ETypeKind::Pointer: {
            const MetaValue pointee = type.Pointee(value.Address);
            return pointee ? WriteNode(pointee) : nullptr;
        }
        case ETypeKind::List: {
            auto elements = nlohmann::ordered_json::array();
            for (size_t i = 0; i < type.Count(value.Address); ++i) {
                elements.push_back(WriteNode({&type.Element(), type.At(value.Address, i)}));
            }
            return elements;
        }
        case ETypeKind::Record: {
            auto node = nlohmann::ordered_json::object();
            auto& members = IsBare(type) ? node : node[DocumentName(type)] = nlohmann::ordered_json::object();
            ForEachStoredMember(value,
                                [&](std::string_view name, MetaValue member) { members[name] = WriteNode(member); });
            return node;
        }
        case ETypeKind::Reference: break;
    }
    throw DesignDataError("Unsupported type " + type.FullName);
}

}  // namespace

std::string ServerSettingsExporter::Serialize(const GDInfo& root) {
    return Serialize(ValueOf(const_cast<GDInfo&>(root)));  // descriptions know no const; nothing is written
}

std::string ServerSettingsExporter::Serialize(MetaValue value) {
    return WriteNode(value).dump();
}

std::string ServerSettingsExporter::ResourceFolderPath() {
    return Files::Combine(Folders::Data(), "Resources");
}

}  // namespace gamedata
