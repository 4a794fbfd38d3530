/*
 * Builds the record of where the program came from, either from JSON or with placeholders, and
 * formats it as text.
 */
#include "gamedata/runtime/build_info.h"

#include <nlohmann/json.hpp>

#include "engine/text/format.h"
#include "engine/version.h"
#include "framework/serialization/json_serializer.h"

namespace gamedata {

BuildInfo BuildInfo::Unknown() {
    BuildInfo unknown{.Revision = "unknown", .Pipeline = "unknown"};
    // The program knows its own version, also where nothing says how it was built.
    unknown.BuildInfoString();
    return unknown;
}

BuildInfo BuildInfo::FromJson(std::string_view json) {
    const auto members = JsonSerializer::Parse(json);
    // A missing member gives an empty text, and a date that cannot be read gives the default
    // DateTime. The info strings stay empty until BuildInfoString is called.
    return {
        .Build = members.value("Build", ""),
        .CreationDate = DateTime::TryParse(members.value("CreationDate", "")).value_or(DateTime()),
        .Revision = members.value("Revision", ""),
        .Pipeline = members.value("Pipeline", ""),
    };
}

std::string BuildInfo::Version() {
    return std::string(engine::Version());
}

void BuildInfo::BuildInfoString() {
    // Both strings are snapshots: call this again after a field changes.
    InfoStringLong = Format("{0} {1} {2} : {3} {4}", Pipeline, Version(), Build, CreationDate, Revision);
    InfoString = Version();
}

}  // namespace gamedata
