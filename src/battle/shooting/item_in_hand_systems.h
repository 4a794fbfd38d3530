#pragma once

#include "battle/mobs/backpack_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/world/base_component_system.h"
#include "battle/world/system_groups.h"

// The change of the item in a mob's hand from its backpack. None of these has a feature, so no battle world makes
// them: a mob keeps the weapon it came with.

namespace battle {

/// Selects the slot that a mob asks for, or the next of the three. Obsolete.
class Un_SelectBackpackSlotSystem final : public BaseComponentSystem<BackpackData, SelectBackpackSlot> {
public:
    using Group = GameModeGroup;
    static SystemOrder Order() { return {.After = {"GM_SpawnMob"}}; }

    static constexpr int32_t kSlotCount = 3;

protected:
    void OnExecute(BackpackData& backpack, SelectBackpackSlot& request) override;
};

/// Puts the asked item into the selected slot, and takes the request away.
class Un_SetBackpackSelectedItemSystem final
    : public BaseEntityComponentSystem<BackpackData, SetBackpackSelectedItemComponent> {
public:
    using Group = GameModeGroup;
    static SystemOrder Order() { return {.After = {"Un_SelectBackpackSlotSystem"}}; }

protected:
    void OnExecute(Entity entity, BackpackData& backpack, SetBackpackSelectedItemComponent& request) override;
};

/// Ends the running action of the item that a slot selection takes out of the hand.
class Un_UseClassResetItemInHandSystem final
    : public BaseComponentSystem<UseClassData, SelectBackpackSlot, BackpackData> {
public:
    using Group = GameModeGroup;
    static SystemOrder Order() { return {.After = {"Un_SelectBackpackSlotSystem"}}; }

protected:
    void OnExecute(UseClassData& use, SelectBackpackSlot& request, BackpackData& backpack) override;
};

/// Takes one of the item in hand for each use, and hands the mob what is left. Obsolete.
class Un_BackpackDecreaseInHand final : public BaseEntityComponentSystem<UseHappendComponent> {
public:
    using Group = GameModeGroup;
    static SystemOrder Order() { return {.After = {"Un_UseClassSystem"}, .Before = {"Un_MobResetItemInHandSystem"}}; }

protected:
    void OnExecute(Entity entity, UseHappendComponent& use) override;
};

/// On a slot selection, puts the backpack's item into the mob's hand with a fresh action state for it, which begins
/// by taking it out. It belongs to no group, so a world that was given it could not be made.
class Un_MobResetItemInHandSystem final : public BaseEntityComponentSystem<MobData, BackpackData, SelectBackpackSlot> {
protected:
    void OnExecute(Entity entity, MobData& mob, BackpackData& backpack, SelectBackpackSlot& request) override;
};

}  // namespace battle
