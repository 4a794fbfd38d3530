/*
 * Keeps views, item views and shoot marks in pools, so that an object put back is switched off and
 * can be handed out again. Each table maps a key to a pool with its own lock, and PoolFor makes a
 * missing pool on first use. An object has to go back under the key it was taken with: its type
 * for a view, its InfoId for a mark. Weapon and mob views are not taken from these pools but
 * requested from ItemViews.
 */
#include "scene/world/view_pools.h"

#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"

namespace scene {

void ShootMarkInfo::Describe(TypeBuilder<ShootMarkInfo>& type) {
    type.Field("_bullet", &ShootMarkInfo::Bullet)
        .Field("_material", &ShootMarkInfo::Material)
        .Field("_hitMark", &ShootMarkInfo::HitMark)
        .Field("_hitMarks", &ShootMarkInfo::HitMarks);
}

ShootMark& ShootMarkInfo::Instantiate() const {
    // A filled HitMarks wins over HitMark. The size is passed as the upper bound, so the index
    // relies on Range leaving that bound out.
    const ObjectTemplate& chosen =
        HitMarks.empty() ? HitMark : HitMarks[Random::Range(0, static_cast<int>(HitMarks.size()))];
    return chosen.Instantiate(nullptr, EActivation::Inactive).Require<ShootMark>();
}

namespace pools {
namespace {

constexpr int kUsualCapacity = 50;
// Room in each table for the pools it is expected to hold.
constexpr size_t kItemKinds = 2000;
constexpr size_t kViewKinds = 20;

// Throws std::bad_cast for a poolable that is not a Component.
Object& ObjectOfPooled(IPoolable& view) {
    return dynamic_cast<Component&>(view).Owner();
}

}  // namespace

Assets::LockedPool::LockedPool(std::unique_ptr<FabricatorBase> fabricator)
    : Pool(0, kUsualCapacity, std::move(fabricator), true) {}

/// The pool under that key, made with `create` if there is none yet.
template <class Key, class MakeCreate>
Assets::LockedPool& Assets::PoolFor(std::unordered_map<Key, LockedPool>& pools, Key key, const MakeCreate& makeCreate) {
    const auto found = pools.find(key);
    if (found != pools.end()) return found->second;
    std::function<IPoolable*()> create = makeCreate();
    // References to elements of an unordered_map survive its growth, so a caller may keep this one
    // while other pools are added.
    return pools.try_emplace(key, std::make_unique<GoFabricator<IPoolable>>(std::move(create))).first->second;
}

ShootMark& Assets::CreateShootMark(const ShootMarkInfo& info) {
    ShootMark& mark = info.Instantiate();
    mark.InfoId = info.Id();
    return mark;
}

Assets::Assets() {
    _itemViewPools.reserve(kItemKinds);
    _viewPools.reserve(kViewKinds);
    _shootMarks.reserve(kViewKinds);
}

void Assets::Describe(TypeBuilder<Assets>& type) {
    type.Field("_shootMark", &Assets::_shootMark).Field("_shootMarkHQ", &Assets::_shootMarkHQ);
}

void Assets::Start() {
    if (core::Game::Settings()->RenderQuality.Get() < ERenderQuality::High) return;
    // A better row replaces the whole row with the same id; one whose id is not in _shootMark is
    // dropped, not added.
    for (const ShootMarkInfo& better : _shootMarkHQ) {
        std::ranges::replace(_shootMark, better.Id(), better, &ShootMarkInfo::Id);
    }
}

const ItemViews& Assets::ItemViews() const {
    return scene::ItemViews::Current();
}

Task<Handle<ShootEntityView>> Assets::GetWeaponView(WeaponItem weapon) const {
    return ItemViews().GetWeaponView(weapon);
}

Task<Handle<MobView>> Assets::GetMobViewWithWeapon(EntityType entityType, WeaponItem weaponItem, ViewVariant variant,
                                                   MobViewSkinData skin) const {
    return ItemViews().GetMobView(entityType, weaponItem, variant, skin);
}

IPoolable& Assets::TakeView(std::type_index kind, const ObjectTemplate& creator) {
    // The inner function copies the template, because the pool outlives this call. The first
    // creator for a kind stays: a different one passed later is ignored.
    LockedPool& pool = PoolFor(
        _viewPools, kind, [&creator] { return [creator] { return &creator.Instantiate().Require<IPoolable>(); }; });
    const std::lock_guard lock(pool.Monitor);
    IPoolable& view = *pool.Pool.Get();
    // 0 is also the id of the first view, which is thus registered once more, under a second id, when next taken.
    if (view.PoolId() == 0) {
        // The id is the view's index in _views, so the size is read before the view is added: with
        // 7 entries it gets id 7.
        view.SetPoolId(static_cast<int>(_views.size()));
        _views.emplace_back(ObjectOfPooled(view));
    }
    ObjectOfPooled(view).SetActive(true);
    return view;
}

void Assets::PutView(IPoolable& view) {
    ObjectOfPooled(view).SetActive(false);
    // Looked up by the view's dynamic type, so TakeView must have been given that same type as its
    // kind; at() throws if there is no such pool.
    LockedPool& pool = _viewPools.at(typeid(view));
    const std::lock_guard lock(pool.Monitor);
    pool.Pool.Put(&view);
}

EntityType Assets::SimplifyId(EntityType id) {
    return id.Category() == EntityType::EnityKind::Block ? EntityType::GetBlockType(BlockKind::Dirt) : id;
}

int32_t Assets::GetPoolKey(EntityType id, ViewVariant variant) {
    // The variant sits above the low 16 bits: variant 1 with uid 300 gives 65536 + 300 = 65836.
    // Variants stay apart as long as the uid fits in 16 bits. All blocks count as Dirt and share a
    // key per variant.
    return static_cast<int>(variant) << 16 | SimplifyId(id).RawUid();
}

void Assets::PutItemView(EntityView& view) {
    view.Owner().SetActive(false);
    const auto nothing = [] { return [] { return nullptr; }; };  // only the catalogue makes items
    LockedPool& pool = PoolFor(_itemViewPools, GetPoolKey(view.EntityType(), view.Variant), nothing);
    const std::lock_guard lock(pool.Monitor);
    pool.Pool.Put(&view);
}

ShootMark& Assets::GetShootMark(EBullet bullet, MaterialType material) {
    const auto row =
        std::ranges::find(_shootMark, ShootMarkInfo{.Bullet = bullet, .Material = material}.Id(), &ShootMarkInfo::Id);
    // A pair with no row falls back to the first row and shares its pool; an empty table makes
    // at(0) throw.
    const ShootMarkInfo& kind = row != _shootMark.end() ? *row : _shootMark.at(0);
    LockedPool& pool = PoolFor(_shootMarks, kind.Id(), [&kind] { return [kind] { return &CreateShootMark(kind); }; });
    const std::lock_guard lock(pool.Monitor);
    auto& mark = dynamic_cast<ShootMark&>(*pool.Pool.Get());
    mark.Owner().SetActive(true);
    return mark;
}

void Assets::PutShootMark(ShootMark& mark) {
    mark.Owner().SetParent(nullptr);
    mark.Owner().SetActive(false);
    // A mark that sat on a scaled body kept the scale that undid the body's, and would come back the wrong size.
    mark.Owner().SetLocalScale(Vec3(1));
    // CreateShootMark stamped the InfoId, which leads the mark back to the pool that made it.
    LockedPool& pool = _shootMarks.at(mark.InfoId);
    const std::lock_guard lock(pool.Monitor);
    pool.Pool.Put(&mark);
}

}  // namespace pools
}  // namespace scene
