#pragma once

// Small pieces of design document, from which tests make the records that they need.

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/json/server_settings.h"
#include "support/gamedata/design_data_test.h"

namespace gamedata {

/// `Node("LootList", "'Weight': 5")`; single quotes stand for double ones.
inline std::string Node(std::string_view type, std::string_view members = {}) {
    return Replace(Format("{{'Brasswhistle.GDI.{0}': {{{1}}}}}", type, members), "'", "\"");
}

inline std::string IdNode(int uid) {
    return Node("EntityType", Format("'_uid': {0}", uid));
}

inline std::string RangeNode(int min, int max) {
    return Format(R"({{"Quarn.Utils.RangeInt": {{"_min": {0}, "_max": {1}}}}})", min, max);
}

inline std::string RecordNode(std::string_view type, int uid, std::string_view members = "'_name': ''") {
    return Node(type, Format("'_id': {0}, {1}", IdNode(uid), members));
}

inline std::string ArrayNode(const std::vector<std::string>& nodes) {
    return "[" + Join(", ", nodes) + "]";
}

template <class T>
void Fill(T& record, std::string_view node) {
    ServerSettingsImporter::Read(node, ValueOf(record));
}

/// An initialised root that holds one section.
inline std::unique_ptr<GDInfo> RootWith(std::string_view member, std::string_view section,
                                        const std::vector<std::string>& records) {
    return GameCore::Import(
        Node("GDInfo", Format("'{0}': {1}", member, Node(section, "'_types': " + ArrayNode(records)))));
}

}  // namespace gamedata
