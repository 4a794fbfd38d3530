#include "gamedata/register_types.h"

#include "engine/types/type_builder.h"
#include "gamedata/localization/localized_text.h"

namespace gamedata {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<LocalizedText, LocalizedUIRoot>();
}

}  // namespace gamedata
