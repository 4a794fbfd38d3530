/*
 * Registers the localization components and supplies the functions that write three kinds of
 * attribute as JSON members. The components go into the registry passed in, while the writers go
 * into the shared `AttributeWriters::Current()`, keyed by attribute type. Each writer returns bare
 * members without the enclosing braces.
 */
#include "gamedata/register_types.h"

#include <fmt/format.h>

#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_dump.h"
#include "gamedata/economy/price.h"
#include "gamedata/ids/entity_type_attributes.h"
#include "gamedata/localization/localized_text.h"

namespace gamedata {
namespace {

std::string WriteFilter(const std::any& attribute) {
    // The cast throws `std::bad_any_cast` when the attribute holds another type, so the type each
    // writer is registered under must match the one it casts to.
    const auto& filter = std::any_cast<const EntityTypeFilterAttribute&>(attribute);
    return fmt::format(R"("Category":{},"SubCategory":{},"AllowRawInput":{},"AllowNull":{},"IsId":{},"InfoType":{})",
                       static_cast<int>(filter.Category), filter.SubCategory, QuoteJson(EnumName(filter.AllowRawInput)),
                       filter.AllowNull, filter.IsId, filter.InfoType ? QuoteJson(filter.InfoType().FullName) : "null");
}

std::string WriteId(const std::any& attribute) {
    return fmt::format(R"("Default":{})",
                       QuoteJson(EnumName(std::any_cast<const EntityTypeIdAttribute&>(attribute).Default)));
}

std::string WritePriceFilter(const std::any& attribute) {
    const auto& filter = std::any_cast<const PriceFilterAttribute&>(attribute);
    std::vector<std::string> allowed;
    allowed.reserve(filter.Allowed.size());
    for (const ECurrency currency : filter.Allowed) {
        allowed.push_back(QuoteJson(EnumName(currency)));
    }
    // Names are already quoted, so two currencies A and B give `"Allowed":["A","B"]`.
    return fmt::format(R"("Allowed":[{}])", Join(",", allowed));
}

}  // namespace

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<LocalizedText, LocalizedUIRoot>();
    AttributeWriters::Current().Add(typeid(EntityTypeFilterAttribute), &WriteFilter);
    AttributeWriters::Current().Add(typeid(EntityTypeIdAttribute), &WriteId);
    AttributeWriters::Current().Add(typeid(PriceFilterAttribute), &WritePriceFilter);
}

}  // namespace gamedata
