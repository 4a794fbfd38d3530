/*
 * Builds a flat mesh of the weapon's reach and shows it for the local player. Update waits for an
 * entity, switches the component off once the player proves to be someone else, and rebuilds the
 * mesh when another type of weapon is in hand. The vertices are in local space, so moving or
 * turning needs no rebuild.
 */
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

void MobViewShootRange::Awake() {
    _mobView = Owner().Get<MobView>();
}

void MobViewShootRange::Update() {
    const MobView& view = *_mobView;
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
    if (!_itemInHand.Type().IsNone() && _itemInHand.Type() == view.ItemInHand().Type()) return;
    _itemInHand = view.ItemInHand();
    _itemInfo = _itemInHand.Type().IsNone() ? nullptr : _itemInHand.Type().TypedInfo<ShootTypeInfo>();
    if (_itemInfo) ReGenerateShootRangeMesh();
}

// A band from the near to the far distance over the whole angle, cut into three equal sectors.
void MobViewShootRange::ReGenerateShootRangeMesh() {
    if (!_mesh) _mesh = std::make_shared<Mesh>();
    const float near = _itemInfo->ShootRangeNear, far = _itemInfo->ShootRangeFar;
    const float angle = _itemInfo->ShootRangeAngle;
    // Half angles of the inner and outer edges: for 90 degrees d1 lies at 15 and d2 at 45, so with
    // their mirror images the edges stand at -45, -15, 15 and 45.
    const Vec3 d1 = Euler(0, angle / 3 * 0.5f, 0) * kForward, d2 = Euler(0, angle / 2, 0) * kForward;
    const auto mirrored = [](Vec3 direction) { return Vec3(-direction.x, direction.y, direction.z); };
    _mesh->Vertices.clear();
    for (const Vec3& direction : {mirrored(d2), mirrored(d1), d1, d2}) {
        for (const float distance : {near, far}) _mesh->Vertices.push_back({.Position = direction * distance});
    }
    // Vertices come in pairs, near then far, so even numbers lie on the near edge and odd ones on
    // the far. Each sector takes two triangles, all wound the same way so that they face the same
    // side.
    _mesh->Indices = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7};
    _mesh->SubMeshes = {{0, static_cast<uint32_t>(_mesh->Indices.size())}};
    _mesh->Changed();

    _renderer->SetSharedMesh(_mesh);
    _renderer->SetEnabled(true);
    _renderer->OwnMaterial().SetBaseColor({0, 1, 0, 1});
}

}  // namespace scene
