/*
 * Registers the body-part field of MobPart with the type builder.
 */
#include "battle/hit_boxes/mob_part.h"

#include "engine/types/type_builder.h"

namespace battle {

void MobPart::Describe(TypeBuilder<MobPart>& type) {
    type.Field("_bodyParts", &MobPart::_bodyParts);
}

}  // namespace battle
