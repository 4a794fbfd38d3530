#include "support/gamedata/design_data_test.h"

#include "engine/platform/assets.h"
#include "gamedata/json/server_settings.h"
#include "gamedata/register_types.h"

namespace gamedata {
namespace {

bool shippedDataChanged = false;

}  // namespace

std::string ShippedDocument() {
    return Assets::ReadText(GameCore::kBuiltInDocument);
}

const GDInfo& ShippedDesignData() {
    static std::unique_ptr<GDInfo> root;
    if (std::exchange(shippedDataChanged, false) || !root) {
        root = GameCore::Import(ShippedDocument());
    }
    root->MakeCurrent();
    return *root;
}

void SetDesignMember(MetaValue record, std::string_view member, std::string_view text) {
    const MetaValue field = record.Field(member);
    if (!field) throw std::invalid_argument(record.Type->Name + " has no member " + std::string(member));
    text.starts_with('{') || text.starts_with('[') ? ServerSettingsImporter::Read(text, field) : field.Parse(text);
}

void MarkShippedDesignDataChanged() {
    shippedDataChanged = true;
}

DesignDataTest::DesignDataTest() : Design(ShippedDesignData()) {
    gamedata::RegisterTypes(TypeRegistry::Current());
}

}  // namespace gamedata
