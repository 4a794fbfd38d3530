/*
 * Builds scene objects from entity types by way of boxes of view templates. Ordinary ids are
 * looked up in a directory that Init fills, while skins are routed to their box by subcategory.
 * GetEntityView is the common path: it waits for a template, then creates the object inactive
 * under its parent. Rifles and characters are put together on top of it over several waits, during
 * which the scene may go away. Half-built objects are therefore held by a guard, and handles are
 * tested again after a wait before they are relied on.
 */
#include "scene/views/item_views.h"

#include <typeinfo>

#include "core/bundles/asset_refs.h"
#include "engine/platform/asset_cache.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/weapons/weapon_info.h"
#include "lobby_ui/assets/ui_info.h"
#include "scene/mobs/mob_view.h"
#include "scene/mobs/mob_view_skin.h"
#include "scene/weapons/scope_view.h"
#include "scene/weapons/weapon_view.h"

namespace scene {
namespace {

constexpr EntityType kDefaultFallbackWeapon = EntityType::GetRangedWeaponType(4);

/// A view that is still being built. Unless it is finished, it goes with the task that builds it: left behind by a
/// failed or dropped build, it would stay in the scene for good, unseen and never freed.
template <class View>
class Unfinished : Pinned {
public:
    explicit Unfinished(Handle<View> view) : _view(view) {}
    // Runs on an exception, on an early return and when a suspended build is dropped. The handle
    // is tested because the object may already have gone with its scene.
    ~Unfinished() {
        if (_view) _view->Owner().Destroy();
    }

    // Gives up ownership by emptying the guard, so the destructor then finds nothing to destroy.
    // Call it at the moment the object is returned or handed to its new owner.
    Handle<View> Finish() { return std::exchange(_view, nullptr); }

private:
    Handle<View> _view;
};

/// The part that a module level shows, if any. Other players' levels come over the wire: one past the table would
/// otherwise cost the whole character its view, and leave an enemy that cannot be seen.
EntityType PartAt(const std::vector<EntityType>& upgrades, uint8_t level, EWeaponPart kind) {
    // Levels index the table from zero: with three entries, levels 0 to 2 are valid, and level 3
    // is logged and shows no part.
    if (level >= upgrades.size()) {
        Debug::LogError("[ItemViews] - GetWeaponView: there is no {0} for level {1}", EnumName(kind), level);
        return EntityType::None;
    }
    // Only the element is taken from the table, and the part's type is rebuilt from it and the
    // kind. Element 0 marks a level that shows no part.
    const uint8_t element = upgrades[level].Element();
    return element ? EntityType(EntityType::EnityKind::WeaponPart, static_cast<int>(kind), element) : EntityType::None;
}

}  // namespace

void ItemViews::Describe(TypeBuilder<ItemViews>& type) {
    type.Field("_heroesBox", &ItemViews::_heroesBox)
        .Field("_targetsBox", &ItemViews::_targetsBox)
        .Field("_consumableBox", &ItemViews::_consumableBox)
        .Field("_weaponToolsBox_2_0", &ItemViews::_weaponToolsBox_2_0)
        .Field("_weaponScopesBox", &ItemViews::_weaponScopesBox)
        .Field("_weaponBipodsBox", &ItemViews::_weaponBipodsBox)
        .Field("_weaponSuppressorsBox", &ItemViews::_weaponSuppressorsBox)
        .Field("_wearBox", &ItemViews::_wearBox)
        .Field("_tpBodiesBox", &ItemViews::_tpBodiesBox)
        .Field("_fpBodiesBox", &ItemViews::_fpBodiesBox)
        .Field("_tpGlovesBox", &ItemViews::_tpGlovesBox)
        .Field("_fpGlovesBox", &ItemViews::_fpGlovesBox)
        .Field("_headsBox", &ItemViews::_headsBox)
        .Field("_weaponBox", &ItemViews::_weaponBox)
        .Field("_uiInfo", &ItemViews::_uiInfo)
        .Field("_fallbackWeapon", &ItemViews::_fallbackWeapon);
}

std::shared_ptr<ItemViews> ItemViews::Load(std::string_view path) {
    return AssetCache<ItemViews>::Get(path, [&] {
        auto catalogue = std::make_shared<ItemViews>();
        LoadRecord(path, ValueOf(*catalogue));
        // A record may leave the fallback out. Filling it in before the catalogue is shared means
        // that GetWeaponView has a type to fall back on.
        if (catalogue->_fallbackWeapon.IsNone()) catalogue->_fallbackWeapon = kDefaultFallbackWeapon;
        catalogue->Init();
        return catalogue;
    });
}

const lobby_ui::UIInfo& ItemViews::UIInfo() const {
    if (!_uiInfo) throw std::logic_error("The view catalogue names no icon tables");
    return *_uiInfo;
}

void ItemViews::Init() {
    // Load has already filled the directory, so a further call must leave it alone instead of
    // offering the same ids again.
    if (!_boxesDict.empty()) return;
    Debug::Log("[ItemViews] - Init: Fill Views Ids");
    // These eight boxes are the ones that BoxOf can find. Bodies, heads, gloves and paints are
    // reached through MeshBoxOf and TextureBoxOf instead. The directory holds pointers to members
    // of this object, which is one reason why the catalogue must not move.
    for (const EntityViewBox* box : {&_heroesBox, &_targetsBox, &_consumableBox, &_weaponScopesBox, &_weaponBipodsBox,
                                     &_weaponSuppressorsBox, &_wearBox, &_weaponToolsBox_2_0}) {
        box->FillDict(_boxesDict);
    }
    Debug::Log("[ItemViews] - Init: Done {0}", _boxesDict.size());
}

const EntityViewBox* ItemViews::BoxOf(EntityType id) const {
    const auto found = _boxesDict.find(id.RawUid());
    return found != _boxesDict.end() ? found->second : nullptr;
}

Task<ObjectTemplate> ItemViews::GetEntityViewPrefab(EntityType id, ViewVariant variant) const {
    if (const EntityViewBox* box = BoxOf(id)) co_return co_await box->GetView(id, variant);
    Debug::LogError("[ItemViews] - Get: Can not find addressable EntityView for: {0}({1})", id, id.RawUid());
    co_return ObjectTemplate();
}

Task<Handle<Object>> ItemViews::GetEntityView(EntityType type, Handle<Object> parent, bool enable,
                                              ViewVariant variant) const {
    // Noted before the wait, because a parent destroyed meanwhile leaves an empty handle that
    // looks like no parent at all. Without this, the view would be created outside the object it
    // was meant for.
    const bool hasParent = parent;
    const ObjectTemplate prefab = co_await GetEntityViewPrefab(type, variant);
    if (!prefab) throw std::out_of_range(Format("There is no {0} view of {1}", EnumName(variant), type));
    if (hasParent && !parent) throw Cancelled();

    // Created inactive whatever the caller wants, so a view asked for with enable false is not
    // active even for a moment, and another is switched on once it is in place.
    Object& view = prefab.Instantiate(parent, EActivation::Inactive);
    view.SetActive(enable);
    co_return view;
}

Task<int64_t> ItemViews::GetItemViewDownloadSize(EntityType id, ViewVariant variant, Callback<float>) const {
    const EntityViewBox* box = BoxOf(id);
    // An id outside the directory counts as nothing to download, so the answer is 0 and not an
    // error.
    co_return box ? co_await GetDownloadSize(box->GetEntityAssetReference(id, variant)) : 0;
}

Task<> ItemViews::DownloadItemViewDependencies(EntityType id, ViewVariant variant, Callback<float> progress) const {
    const EntityViewBox* box = BoxOf(id);
    if (box) co_await DownloadDependencies(box->GetEntityAssetReference(id, variant), progress);
}

void ItemViews::CheckSkinRecord(EntityType skin, bool isPaint) {
    // GetSkinRendererData calls this before it picks a box. Asking for a paint with a Heads skin
    // therefore ends in std::bad_cast here, before TextureBoxOf could throw its std::out_of_range.
    switch (skin.GetSubCategory<ESkinCategory>()) {
        case ESkinCategory::Body:
        case ESkinCategory::Heads:
        case ESkinCategory::Gloves:
            if (isPaint) throw std::bad_cast();
            return;
        case ESkinCategory::Weapon:
            if (!isPaint) throw std::bad_cast();
            return;
        default: throw std::out_of_range(Format("The skin {0} has no box", skin));
    }
}

const SkinnedMeshEntityViewBox& ItemViews::MeshBoxOf(EntityType skin, ViewVariant variant) const {
    // Only View1 selects the first person boxes; Default, View3 and Icon share the third person
    // ones. Heads have a single box, so the variant makes no difference to them.
    const bool isFirstPerson = variant == ViewVariant::View1;
    switch (skin.GetSubCategory<ESkinCategory>()) {
        case ESkinCategory::Body: return isFirstPerson ? _fpBodiesBox : _tpBodiesBox;
        case ESkinCategory::Heads: return _headsBox;
        case ESkinCategory::Gloves: return isFirstPerson ? _fpGlovesBox : _tpGlovesBox;
        default: throw std::out_of_range(Format("The skin {0} is no mesh", skin));
    }
}

const SkinTextureEntityViewBox& ItemViews::TextureBoxOf(EntityType skin) const {
    if (!skin.IsSubCategory(ESkinCategory::Weapon)) throw std::out_of_range(Format("The skin {0} is no paint", skin));
    return _weaponBox;
}

// A rifle whose view fails to load falls back as one without a gun does: a null view would cost its holder the
// whole character's view, and leave an enemy that cannot be seen.
Task<Handle<ShootEntityView>> ItemViews::TryGetBareWeapon(EntityType type) const {
    try {
        co_return co_await GetEntityView<ShootEntityView>(type);
    } catch (const std::exception& error) {
        Debug::LogException(error);
        co_return nullptr;
    }
}

Task<> ItemViews::AttachParts(Handle<ShootEntityView> gun, WeaponItem item) const {
    const auto& info = item.Type().RequiredInfo<ShootTypeInfo>();
    const WeaponData levels = item.Data();
    // Part types and joints are all worked out before the first wait. A bad level becomes None
    // here and is skipped below, so it costs one part and not the rifle.
    const std::pair<EntityType, Handle<Object>> parts[] = {
        {PartAt(info.ScopeUpgrades, levels.ScopeLevel(), EWeaponPart::Scope), gun->ScopeJoinTransform()},
        {PartAt(info.SuppressorUpgrades, levels.BarrelLevel(), EWeaponPart::Suppressor),
         gun->SupperssorJoinTransform()},
        {PartAt(info.MagazinesUpgrades, levels.MagazineLevel(), EWeaponPart::Magazine), gun->MagazineJoinTransform()},
    };
    for (const auto& [part, joint] : parts) {
        if (part.IsNone()) continue;
        const Handle<Object> view = co_await GetEntityView(part, joint);
        gun->SetScope(view->Get<ScopeView>());
    }
    gun->SetWeaponData(levels);
}

Task<Handle<ShootEntityView>> ItemViews::GetWeaponView(WeaponItem item) const {
    const Handle<ShootEntityView> gun = co_await TryGetBareWeapon(item.Type());
    // This ends the recursion below: the fallback is tried once, and if it has no view either, the
    // caller gets null.
    if (!gun && item.Type() == _fallbackWeapon) {
        Debug::LogError(
            "[ItemViews] - GetWeaponView: Can't load weapon view for {0}, it is fallback weapon return null ",
            item.Type());
        co_return nullptr;
    }
    if (!gun) {
        Debug::LogWarning("ItemsViews-GetMobView: Can't load weapon view for {0}, fallback for {1}", item.Type(),
                          _fallbackWeapon);
        co_return co_await GetWeaponView(WeaponItem(_fallbackWeapon, false));
    }

    // The rifle is in the scene from here on, so it needs a guard while its parts load. A part
    // that fails to load gives null for the whole rifle, without a try at the fallback, which is
    // meant for a missing bare rifle.
    Unfinished building(gun);
    try {
        co_await AttachParts(gun, item);
        co_return building.Finish();
    } catch (const std::exception& error) {
        if (gun) Debug::LogException(error);  // else its scene has been left
        co_return nullptr;
    }
}

Task<Handle<MobView>> ItemViews::GetMobView(EntityType id, ViewVariant variant, MobViewSkinData skinData) const {
    const Handle<MobView> mob = co_await GetEntityView<MobView>(id, nullptr, false, variant);
    // Guards the character while its skin is applied. It was created inactive and stays so, which
    // means it is dressed before it wakes up.
    Unfinished building(mob);
    co_await mob->Owner().Require<MobViewSkin>().ApplySkinData(skinData);
    MobView::SetSiblingForNewMobView(*mob);
    mob->SetId(id);
    mob->Variant = variant;
    co_return building.Finish();
}

Task<Handle<MobView>> ItemViews::GetMobView(EntityType mobId, WeaponItem weaponItem, ViewVariant mobVariant,
                                            MobViewSkinData skinData) const {
    const Handle<MobView> mob = co_await GetMobView(mobId, mobVariant, skinData);
    Unfinished building(mob);
    const Handle<ShootEntityView> gun = co_await GetWeaponView(weaponItem);
    // From here two objects are guarded separately, since the rifle does not yet belong to the
    // character. If painting fails, both are destroyed.
    Unfinished loose(gun);
    if (!gun) throw std::runtime_error(Format("There is no weapon view for {0}", weaponItem.Type()));
    co_await gun->ApplySkinData(skinData);
    // The character may have been destroyed during the waits. Throwing then leaves the rifle to
    // its guard, while the character's guard holds an empty handle and does nothing.
    if (!mob) throw Cancelled();
    mob->PutItemInHandRoot(loose.Finish());
    co_return building.Finish();
}

Task<Handle<MobView>> ItemViews::SwitchWeapon(Handle<MobView> mob, WeaponItem weaponItem) const {
    const Handle<ShootEntityView> gun = co_await GetWeaponView(weaponItem);
    Unfinished loose(gun);
    // The character belongs to the caller, so it has no guard here and a failed load leaves it as
    // it was. If it is gone, the new rifle is destroyed by its own guard.
    if (!mob) throw Cancelled();
    mob->PutItemInHandRoot(loose.Finish());
    co_return mob;
}

}  // namespace scene
