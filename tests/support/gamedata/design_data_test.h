#pragma once

#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "support/engine/engine_test.h"

namespace gamedata {

/// The text of the built-in design document. Needs a runtime.
std::string ShippedDocument();
/// The shipped design data, imported once for the process, and made the current one. Needs a runtime.
const GDInfo& ShippedDesignData();

/// A member as text (`"0.5"`, `"Duel"`, `"0x1101"`) or, when the text begins with a bracket, as a document node.
void SetDesignMember(MetaValue record, std::string_view member, std::string_view text);
/// Keeps the next `ShippedDesignData` from handing out a tree that a test has changed.
void MarkShippedDesignDataChanged();

/// Changes a stored member of a record of the current design data, for this test alone:
/// `Tweak(match, "_prepareTime", "0")`.
template <class Record>
void Tweak(const Record& record, std::string_view member, std::string_view text) {
    MarkShippedDesignDataChanged();
    SetDesignMember(ValueOf(const_cast<Record&>(record)), member, text);
}

/// A fresh run with the shipped design data loaded.
class DesignDataTest : public EngineTest {
public:
    DesignDataTest();

    const GDInfo& Design;
};

}  // namespace gamedata
