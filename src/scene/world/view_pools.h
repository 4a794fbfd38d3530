#pragma once

#include <typeindex>

#include "battle/map/surface.h"
#include "battle/pools/object_pool.h"
#include "battle/projectiles/bullet_kind.h"
#include "scene/projectiles/shoot_mark.h"
#include "scene/views/item_views.h"

namespace scene {

/// What one kind of bullet leaves on one kind of surface.
struct ShootMarkInfo {
    static void Describe(TypeBuilder<ShootMarkInfo>& type);

    int32_t Id() const { return static_cast<int>(Bullet) << 16 | static_cast<int>(Material) << 8; }
    ShootMark& Instantiate() const;

    EBullet Bullet = EBullet::Bullet;
    MaterialType Material = MaterialType::Brick;
    ObjectTemplate HitMark;
    std::vector<ObjectTemplate> HitMarks;  // if there are any, one of these by chance
};

namespace pools {

/// A battle's reusable views: projectiles by class, hit marks by kind and items by type. What is given back is kept.
/// Its own namespace keeps the name apart from the engine's asset loader, seen unqualified wherever the engine is.
class Assets final : public Component {
public:
    static void Describe(TypeBuilder<Assets>& type);

    Assets();

    static EntityType SimplifyId(EntityType id);
    static int32_t GetPoolKey(EntityType id, ViewVariant variant);

    // Weapons and characters are always made anew.
    const scene::ItemViews& ItemViews() const;
    Task<Handle<ShootEntityView>> GetWeaponView(WeaponItem weapon) const;
    Task<Handle<MobView>> GetMobViewWithWeapon(EntityType entityType, WeaponItem weaponItem, ViewVariant variant,
                                               MobViewSkinData skin) const;

    /// An active view that has an id. The first template that is named for a class makes all its views.
    template <class T>
    T& GetView(const ObjectTemplate& creator) {
        return dynamic_cast<T&>(TakeView(typeid(T), creator));
    }
    template <class T>
    T* GetView(int id) const {
        return id >= 0 && id < std::ssize(_views) && _views[id] ? _views[id]->Get<T>() : nullptr;
    }
    /// Throws for a class of which no view was ever taken.
    void PutView(IPoolable& view);
    void PutItemView(EntityView& view);

    /// An active mark. A pair that the table lacks is served by its first row.
    ShootMark& GetShootMark(EBullet bullet, MaterialType material);
    void PutShootMark(ShootMark& mark);
    /// A new mark of that kind, stamped with it.
    static ShootMark& CreateShootMark(const ShootMarkInfo& info);

    void Start() override;

private:
    /// A pool with the lock that each of its gets and puts holds, so that another thread could share it.
    struct LockedPool : engine::Pinned {
        explicit LockedPool(std::unique_ptr<FabricatorBase> fabricator);

        std::recursive_mutex Monitor;  // a handler of the activation may take from the same pool
        ObjectPool Pool;
    };

    /// `makeCreate` gives the way to make new views, and is called only for a new pool: a get from a pool that
    /// stands copies nothing.
    template <class Key, class MakeCreate>
    static LockedPool& PoolFor(std::unordered_map<Key, LockedPool>& pools, Key key, const MakeCreate& makeCreate);

    IPoolable& TakeView(std::type_index kind, const ObjectTemplate& creator);

    std::vector<ShootMarkInfo> _shootMark;
    std::vector<ShootMarkInfo> _shootMarkHQ;  // replace their like from the quality High up

    std::vector<Handle<Object>> _views;  // by id
    std::unordered_map<int32_t, LockedPool> _itemViewPools;
    std::unordered_map<std::type_index, LockedPool> _viewPools;
    std::unordered_map<int32_t, LockedPool> _shootMarks;
};

}  // namespace pools
}  // namespace scene
