/*
 * Carries backpack changes over to the mob's hand. One SelectBackpackSlot request drives three of
 * the systems: the slot is selected, the running action is ended, and the mob then gets the new
 * item with a new UseClassData. Uses and direct item changes arrive as components of their own,
 * which are removed once handled.
 */
#include "battle/shooting/item_in_hand_systems.h"

#include "core/entities/entity_extensions.h"
#include "gamedata/weapons/weapon_info.h"

namespace battle {

void Un_SelectBackpackSlotSystem::OnExecute(BackpackData& backpack, SelectBackpackSlot& request) {
    if (request.Index != SelectBackpackSlot::kNextSlot) {
        backpack.SelectSlot(request.Index);
        return;
    }
    // Wraps round: after slot 2 comes 3, which is not below kSlotCount, so slot 0 is selected.
    const int32_t next = backpack.SelectedSlotIndex + 1;
    backpack.SelectSlot(static_cast<uint16_t>(next >= kSlotCount ? 0 : next));
}

void Un_SetBackpackSelectedItemSystem::OnExecute(Entity entity, BackpackData& backpack,
                                                 SetBackpackSelectedItemComponent& request) {
    backpack.SetSelectedItem(request.Item);
    // Left in place, the request would be applied again on the next run.
    RemoveComponentSafe<SetBackpackSelectedItemComponent>(PostUpdateCommands(), entity);
}

void Un_UseClassResetItemInHandSystem::OnExecute(UseClassData& use, SelectBackpackSlot& /*request*/,
                                                 BackpackData& /*backpack*/) {
    use.DoneCurrentAction();
}

void Un_BackpackDecreaseInHand::OnExecute(Entity entity, UseHappendComponent& use) {
    auto& backpack = GetComponent<BackpackData>(use.Source);
    backpack.DecreaseItemInHandValue(1);
    // MobData has its own field for the item in hand, which has to follow the backpack after each
    // change.
    GetComponent<MobData>(use.Source).GetItemInHand = backpack.ItemInHand();
    PostUpdateCommands().DestroyEntity(entity);
}

void Un_MobResetItemInHandSystem::OnExecute(Entity entity, MobData& mob, BackpackData& backpack,
                                            SelectBackpackSlot& /*request*/) {
    mob.States.SetUseState(Mob::EUseState::None);
    mob.GetItemInHand = backpack.ItemInHand();
    const Item item = mob.GetItemInHand;
    // An empty hand has no type to look up, so it is sorted out before RequiredInfo, which demands
    // a record.
    const UseClassKind kind =
        item.Type().IsNone() ? UseClassKind::None : item.Type().RequiredInfo<UsableTypeInfo>().UseClass;
    AddComponentSafe(PostUpdateCommands(), entity, UseClassData(kind));  // in place of the old item's
}

}  // namespace battle
