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
/// Curves and their keys are written as bare objects, without a type name.
bool IsBare(const MetaType& type);

}  // namespace gamedata
