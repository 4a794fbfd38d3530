/*
 * Runs a pickup through its cycle of offer, handover and wait. Spawn puts an item type on offer
 * and loads its model, GiveTo hands it to a mob and clears the offer, and Update starts the next
 * one when the wait is over. The offered type, not the model, decides whether there is something
 * to take. Colliders are remembered while they are in the trigger, so both entering and standing
 * there can lead to a handover.
 */
#include "scene/views/item_spawn_point.h"

#include "battle/buffs/consumables_data.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/physics_movement.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "scene/views/item_views.h"

namespace scene {
namespace {

EntityType PickupType(ItemSpawnPoint::ESpawnWhat what) {
    using enum ItemSpawnPoint::ESpawnWhat;
    if (what == MedKit) return {EntityType::EnityKind::Consumable, 1, 1};
    const bool isWeapon = what == Knife || what == Bat || what == Pistol || what == ShotGun || what == Rifle;
    if (!isWeapon) throw std::invalid_argument(Format("Don't know how to spawn {0}", static_cast<int>(what)));
    // The enum's value doubles as the weapon number, so the gap before ShotGun matters: Pistol
    // asks for weapon 3 and ShotGun for weapon 5.
    return EntityType::GetRangedWeaponType(static_cast<uint8_t>(what));
}

}  // namespace

void ItemSpawnPoint::Describe(TypeBuilder<ItemSpawnPoint>& type) {
    type.Field("_spawnWhat", &ItemSpawnPoint::_spawnWhat)
        .Field("_respawnSec", &ItemSpawnPoint::_respawnSec)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_spawnOnStart", &ItemSpawnPoint::_spawnOnStart)
        .Field("_rotationSpeed", &ItemSpawnPoint::_rotationSpeed)
        .With(UnitsAttribute(UnitKind::degPerSec))
        .Field("_slot", &ItemSpawnPoint::_slot);
}

void ItemSpawnPoint::Start() {
    if (_spawnOnStart) return Spawn();
    // Starting the wait here makes the first item appear after _respawnSec, as if one had just
    // been taken.
    _consumedTime = Time::Now();
}

void ItemSpawnPoint::Spawn() {
    _modelLoad = SpawnItem();
    _modelLoad.LogErrors();
}

void ItemSpawnPoint::Update() {
    if (_spawnedEntityType.IsNone() && Time::Now() >= _consumedTime + _respawnSec) Spawn();
    if (_spawnedView) {
        // Builds on the current yaw and drops pitch and roll. At 30 degrees a second, a frame of
        // 0.02 seconds adds 0.6 degrees.
        const float yaw = EulerAngles(_spawnedView->Rotation()).y + Time::Delta() * _rotationSpeed;
        _spawnedView->SetRotation(Euler(0, yaw, 0));
    }
    // A mob already standing here when an item returns gets no new enter event, so those inside
    // are tried again in each update.
    for (const Handle<Collider>& other : _inside) {
        if (other && other->IsActiveAndEnabled()) GiveTo(*other);
    }
}

void ItemSpawnPoint::OnTriggerEnter(Collider& other) {
    _inside.emplace_back(other);
    GiveTo(other);
}

void ItemSpawnPoint::OnTriggerExit(Collider& other) {
    std::erase_if(_inside, [&](const Handle<Collider>& inside) { return !inside || inside == &other; });
}

Task<> ItemSpawnPoint::SpawnItem() {
    // Set before the wait, so that the item can be taken while its model loads and Update does not
    // start a second spawn.
    _spawnedEntityType = PickupType(_spawnWhat);
    _spawnedView = co_await ItemViews::Current().GetEntityView(_spawnedEntityType, _slot);
}

void ItemSpawnPoint::GiveTo(const Collider& other) {
    const auto* mover = other.Owner().Get<MobPhysicsMover>();
    if (_spawnedEntityType.IsNone() || !mover) return;

    const SafeEntityManager& manager = mover->Manager;
    if (_spawnWhat == ESpawnWhat::MedKit) {
        if (auto* stock = manager.TryGetComponent<ConsumablesData>(mover->Entity)) {
            stock->SetMedkitCount(stock->MedkitCount() + 1);
        }
        manager.GetComponentData<InputData>(mover->Entity).SetUseConsumable2(true);
    } else {
        manager.GetComponentData<MobData>(mover->Entity).GetItemInHand = WeaponItem(_spawnedEntityType, false).AsItem();
    }

    // A model still loading would arrive for an item that is gone, and stand there until the next pickup.
    _modelLoad.Stop();
    if (_spawnedView) _spawnedView->Destroy();
    _spawnedEntityType = EntityType::None;
    _consumedTime = Time::Now();
}

}  // namespace scene
