#include "scene/mob_parts/shoot_range.h"

#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/types/type_builder.h"
#include "gamedata/weapons/weapon_info.h"
#include "scene/mobs/mob_view.h"

namespace scene {

void MobViewShootRange::Describe(TypeBuilder<MobViewShootRange>& type) {
    type.Field("_renderer", &MobViewShootRange::_renderer);
}

void MobViewShootRange::Update() {
    const auto& view = Owner().Require<MobView>();
    if (view.Entity().IsNull()) return;
    if (!_isLocal) {
        if (const auto* player = TryGetComponent<PlayerData>(view.MyPlayer())) {
            if (!player->IsLocal()) {
                _renderer->SetEnabled(false);
                return SetEnabled(false);
            }
            _isLocal = true;
        }
    }
    const EntityType weapon = view.ItemInHand().Type();
    if (weapon != std::exchange(_weapon, weapon) && !weapon.IsNone()) ReGenerateShootRangeMesh();
}

void MobViewShootRange::ReGenerateShootRangeMesh() {
    constexpr int kSectors = 3;
    const auto& weapon = _weapon.RequiredInfo<ShootTypeInfo>();
    auto mesh = std::make_shared<Mesh>();
    for (int edge = 0; edge <= kSectors; ++edge) {
        const float yaw = weapon.ShootRangeAngle * (static_cast<float>(edge) / kSectors - 0.5f);
        for (const float distance : {weapon.ShootRangeNear, weapon.ShootRangeFar}) {
            mesh->Vertices.push_back({.Position = Euler(0, yaw, 0) * kForward * distance});
        }
    }
    mesh->Indices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7};
    mesh->SubMeshes = {{0, static_cast<uint32_t>(mesh->Indices.size())}};
    mesh->Changed();

    _renderer->SetSharedMesh(std::move(mesh));
    _renderer->SetEnabled(true);
    _renderer->OwnMaterial().SetBaseColor({0, 1, 0, 1});
}

}  // namespace scene
