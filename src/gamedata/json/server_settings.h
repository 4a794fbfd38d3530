#pragma once

// The design document: a JSON dump of the design data in which every object names its class and every value is a text.

#include "gamedata/design/gd_info.h"

namespace engine {
struct MetaValue;
}

namespace gamedata {

/// A design document that cannot be read. The message says where and why.
class DesignDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads design documents. A member that a document leaves out reads as zero, not as its construction default.
namespace ServerSettingsImporter {

/// How a declared type stands in a document.
enum class ObjectType : uint8_t { Class, Collection, Record, Primitive, Enum, AnimationCurve };
/// The first kind that fits; throws "Unsupported type" and the type's name for one that none fits.
ObjectType GetTokenType(const MetaType& type);

/// Builds the tree, which is not initialised yet. `created` receives every object that was made, in the order made:
/// the root first, and each object before the objects of its members.
std::unique_ptr<GDInfo> Load(std::string_view document, std::vector<MetaValue>& created);
/// Reads a single node, such as one record, into a described value: `Read(text, ValueOf(rifle))`.
void Read(std::string_view node, MetaValue target);

}  // namespace ServerSettingsImporter

/// Writes design documents.
namespace ServerSettingsExporter {

std::string Serialize(const GDInfo& root);
std::string Serialize(MetaValue value);
/// Where design tools put the built-in document.
std::string ResourceFolderPath();

}  // namespace ServerSettingsExporter
}  // namespace gamedata
