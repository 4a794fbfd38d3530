#pragma once

#include "engine/animation/animator.h"
#include "engine/tasks/task.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"

namespace scene {
class MobView;
class ShootEntityView;
}  // namespace scene

namespace lobby_ui {

/// Shows the player's character, dressed and armed, under its object. A new view is built only for another weapon.
class Hero3DModel final : public Component {
public:
    /// Plays a transition on the view that goes, or on the one that comes.
    using Hook = std::function<Task<>(Handle<Object> view)>;

    static constexpr int kLayer = 11;

    static void Describe(TypeBuilder<Hero3DModel>& type);

    // Of overlapping requests the newest counts.
    void UpdateModel(MobViewSkinData skin, WeaponItem weapon, Hook processOldModel = {}, Hook processNewModel = {});
    Task<> UpdateModelAsync(MobViewSkinData skin, WeaponItem weapon, Hook processOldModel = {},
                            Hook processNewModel = {});
    void ApplySkin(MobViewSkinData skin, Hook processOldSkin = {}, Hook processNewSkin = {});
    Task<> ApplySkinAsync(MobViewSkinData skin, Hook processOldSkin = {}, Hook processNewSkin = {});

    /// Takes the view in place of the one that it has, and strips it down to a display model.
    void Update3DModel(Handle<MobView> view);
    /// Null without a view.
    Object* GetBoneTransform(std::string_view bone) const { return _mobView ? _mobView->FindDeep(bone) : nullptr; }
    void SetAnimatorSetGlovesState(bool state);

    /// The look that was last asked for.
    MobViewSkinData CurrentViewSkin;

private:
    Task<> Dress();
    void SetUpAnimator(Animator& animator) const;
    void Place(Object& view) const;

    bool _centringByBounds = true;
    Animator::ControllerRef _animatorController;  // for a weapon that brings none
    int _character = 0;                           // for the animator; 0 leaves it alone

    EntityType _mobEntity;                  // the character of the view last asked for
    std::optional<WeaponItem> _weaponItem;  // last asked for; none after a failure
    int _request = 0;
    Handle<Object> _mobView;
    Handle<ShootEntityView> _weaponEntityView;
};

}  // namespace lobby_ui
