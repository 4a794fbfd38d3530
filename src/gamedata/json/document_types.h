#pragma once

// What the importer and the exporter both know of the types in a design document.

#include "engine/types/meta_type.h"
#include "gamedata/layer.h"

namespace gamedata {

/// The name that wraps a value of the type.
std::string DocumentName(const MetaType& type);
/// Among the classes that may stand where a base class is declared.
const MetaType* FindDesignClass(std::string_view documentName);
/// All of those classes, with the root's.
std::vector<const MetaType*> DesignClasses();
/// The stored members of a record, in the document's order: the topmost base's first. The type registry walks the
/// bases up and back down itself, so no list of them is made here.
void ForEachStoredMember(MetaValue record, const std::function<void(std::string_view name, MetaValue member)>& visit);
/// The type, its base, the base's base and so on to the topmost. Throws std::invalid_argument for no type.
std::vector<const MetaType*> EnumerateTypesUp(const MetaType* from);
/// The same, the topmost base first: the order in which a document holds a class's members.
std::vector<const MetaType*> EnumerateTypesDown(const MetaType* from);
/// Curves and their keys are written as bare objects, without a type name.
bool IsBare(const MetaType& type);

}  // namespace gamedata
