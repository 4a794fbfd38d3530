#pragma once

#include "engine/tasks/task.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"
#include "ui/binding/binder.h"

namespace scene {
class EntityView;
}

namespace lobby_ui {

/// The layer of models that stand inside a screen. Only that screen's own camera draws it.
inline constexpr int kUI3dModelLayer = 13;

/// Makes `model` the only child of `holder`, shown, and if asked centred in height and depth.
void PlaceDisplayModel(Object& model, Object& holder, bool centred);
/// Puts the catalogue's model of a piece of gear there.
Task<> LoadDisplayModel(EntityType item, Handle<Object> holder);

/// Shows a rifle, with its parts and the player's paint, under its object.
class Weapon3DModel final : public Component {
public:
    static void Describe(TypeBuilder<Weapon3DModel>& type);

    /// Of overlapping requests the newest counts.
    Task<> UpdateModel(WeaponItem item, MobViewSkinData skin);
    void ClearView();
    bool IsUpdating() const { return Owner().ChildCount() == 0; }

private:
    bool _centringByWeaponBounds = true;
    WeaponItem _weaponItem;
    MobViewSkinData _skin;
    CancellationSource _cancelSource;
};

/// Binds an entity type's id to a place in the scene. Each bind hands the view that it holds back to the pool.
class ItemViewBinder final : public ValueBinder<int> {
public:
    static void Describe(TypeBuilder<ItemViewBinder>& type);

    void Awake() override;

private:
    void Bind(bool init) override;

    Handle<Object> _viewPlace;
    Handle<EntityView> _instance;
};

}  // namespace lobby_ui
