#pragma once

#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/weapons/weapon_item.h"
#include "scene/views/view_boxes.h"

namespace lobby_ui {
class UIInfo;
}

namespace scene {

class MobView;
class ShootEntityView;

/// The view catalogue: turns entity types into new scene objects, for the battle and the lobby alike.
/// A build that fails or is dropped leaves nothing behind.
class ItemViews : Pinned {
public:
    static constexpr std::string_view kAsset = "views/catalogue";

    static void Describe(TypeBuilder<ItemViews>& type);
    /// Shared by all who ask for it.
    static std::shared_ptr<ItemViews> Load(std::string_view path = kAsset);
    /// The game's.
    static ItemViews& Current() { return *Load(); }

    /// Throws for an id that two boxes serve.
    void Init();

    /// The screens' icons and colours.
    const lobby_ui::UIInfo& UIInfo() const;

    /// Throws when there is no such view. One that is not enabled has not woken up yet.
    Task<Handle<Object>> GetEntityView(EntityType type, Handle<Object> parent = {}, bool enable = true,
                                       ViewVariant variant = ViewVariant::Default) const;
    /// Null when the view's root has no T.
    template <class T>
    Task<Handle<T>> GetEntityView(EntityType type, Handle<Object> parent = {}, bool enable = true,
                                  ViewVariant variant = ViewVariant::Default) const {
        const Handle<Object> object = co_await GetEntityView(type, parent, enable, variant);
        T* view = object->Get<T>();
        // Unreturned, it would stay in the scene for good, unseen and never freed.
        if (!view) object->Destroy();
        co_return view;
    }
    /// Empty, and logged, for an id that no box serves.
    Task<ObjectTemplate> GetEntityViewPrefab(EntityType id, ViewVariant variant) const;

    Task<int64_t> GetItemViewDownloadSize(EntityType id, ViewVariant variant, Callback<float> progress = {}) const;
    Task<> DownloadItemViewDependencies(EntityType id, ViewVariant variant, Callback<float> progress = {}) const;

    /// T is SkinTextureInfoData for a paint and SkinMeshAndMatInfoData for a body, head or gloves; else it throws.
    template <class T>
    T GetSkinRendererData(EntityType type, ViewVariant variant) const {
        constexpr bool isPaint = std::is_same_v<T, SkinTextureInfoData>;
        CheckSkinRecord(type, isPaint);
        if constexpr (isPaint) {
            return TextureBoxOf(type).GetSkinRendererData(type.Element());
        } else {
            return MeshBoxOf(type, variant).GetSkinRendererData(type.Element());
        }
    }

    /// An active rifle with the parts of its module levels; the fallback rifle if it has no view; null if that fails.
    Task<Handle<ShootEntityView>> GetWeaponView(WeaponItem item) const;
    /// An inactive, dressed character.
    Task<Handle<MobView>> GetMobView(EntityType id, ViewVariant variant, MobViewSkinData skinData) const;
    /// The same with its painted rifle in hand.
    Task<Handle<MobView>> GetMobView(EntityType mobId, WeaponItem weaponItem, ViewVariant mobVariant,
                                     MobViewSkinData skinData) const;
    Task<Handle<MobView>> SwitchWeapon(Handle<MobView> mob, WeaponItem weaponItem) const;

private:
    const EntityViewBox* BoxOf(EntityType id) const;
    /// Throws std::out_of_range for a skin of no box, and std::bad_cast when its box holds the other kind of record.
    static void CheckSkinRecord(EntityType skin, bool isPaint);
    const SkinnedMeshEntityViewBox& MeshBoxOf(EntityType skin, ViewVariant variant) const;
    const SkinTextureEntityViewBox& TextureBoxOf(EntityType skin) const;
    Task<Handle<ShootEntityView>> TryGetBareWeapon(EntityType type) const;
    Task<> AttachParts(Handle<ShootEntityView> gun, WeaponItem item) const;

    EntityViewBox _heroesBox;
    EntityViewBox _targetsBox;
    EntityViewBox _consumableBox;
    EntityViewBox _weaponToolsBox_2_0;
    EntityViewBox _weaponScopesBox;
    EntityViewBox _weaponBipodsBox;
    EntityViewBox _weaponSuppressorsBox;  // and the magazines
    EntityViewBox _wearBox;
    SkinnedMeshEntityViewBox _tpBodiesBox;
    SkinnedMeshEntityViewBox _fpBodiesBox;
    SkinnedMeshEntityViewBox _tpGlovesBox;
    SkinnedMeshEntityViewBox _fpGlovesBox;
    SkinnedMeshEntityViewBox _headsBox;
    SkinTextureEntityViewBox _weaponBox;
    std::shared_ptr<lobby_ui::UIInfo> _uiInfo;
    EntityType _fallbackWeapon;
    EntityViewBox::Directory _boxesDict;
};

}  // namespace scene
