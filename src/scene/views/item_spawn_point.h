#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "gamedata/ids/entity_type.h"
#include "scene/layer.h"

namespace scene {

/// A pickup: it shows a turning item, gives it to the first mob in its trigger, and shows another a while later.
class ItemSpawnPoint final : public Component, public ITriggerListener {
public:
    enum class ESpawnWhat : int32_t { MedKit, Knife, Bat, Pistol, ShotGun = 5, Rifle };

    static void Describe(TypeBuilder<ItemSpawnPoint>& type);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Spawn();
    Task<> SpawnItem();
    void GiveTo(const Collider& other);

    ESpawnWhat _spawnWhat = ESpawnWhat::MedKit;
    float _respawnSec = 10;
    bool _spawnOnStart = true;
    float _rotationSpeed = 30;  // degrees a second
    Handle<Object> _slot;

    EntityType _spawnedEntityType;  // on offer
    Task<> _modelLoad;
    Handle<Object> _spawnedView;
    float _consumedTime = 0;
    std::vector<Handle<Collider>> _inside;
};

}  // namespace scene
