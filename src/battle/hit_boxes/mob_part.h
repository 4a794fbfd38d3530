#pragma once

#include "battle/layer.h"
#include "engine/entities/entity.h"
#include "engine/scene/component.h"
#include "gamedata/rewards/battle_score_types.h"

namespace battle {

/// Says which part of which character a collider of a character's view stands for.
class MobPart : public Component {
public:
    static void Describe(TypeBuilder<MobPart>& type);

    EBodyPart BodyPart() const { return _bodyParts; }
    virtual engine::Entity Entity() const { return {}; }

private:
    EBodyPart _bodyParts = EBodyPart::Head;
};

}  // namespace battle
