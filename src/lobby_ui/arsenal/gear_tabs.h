#pragma once

#include "lobby_service/messages/message_ids.h"
#include "lobby_ui/arsenal/card_strip.h"
#include "lobby_ui/gear/consumable_view_model.h"
#include "lobby_ui/gear/equipment_view_model.h"
#include "ui/binding/collection.h"

namespace lobby_ui {

/// A loadout only ever uses the first belt, so no other is sold; the bots' armour is not sold either.
bool IsSoldToPlayers(EntityType wear);

/// A page of the arsenal with a row of `Card`s and one more `Card` as its large panel.
template <class Card>
class GearTab : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<GearTab>& type);

    GearTab() { MakeBindUnready(); }

    EntityType Selected() const { return _strip.Selected; }
    void OnSelect(EntityType item);
    void MakeBindReadyAndRebindAll() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collection Cards();
    /// Each answer to that request rebinds the whole window, while the tab is on.
    void RebindOn(EProfileApiMessage reply) { _replies.push_back(reply); }

    CardStrip<EntityType> _strip;

private:
    void UpdateSelected();
    void RebindWindow(EMessageStatus);

    std::vector<EProfileApiMessage> _replies;

    Handle<Card> _viewModel;
    Handle<CustomScrollRect> _scrollRect;
};

/// Armour and the belt. Nothing is chosen at first.
class ArsenalWindow_EquipmentTab final : public GearTab<EquipmentViewModel> {
public:
    static void Describe(TypeBuilder<ArsenalWindow_EquipmentTab>& type);

    void Awake() override;
    void MakeBindReadyAndRebindAll() override;
};

/// The packs of consumables, by kind and then by size.
class ArsenalWindow_ConsumablesTab final : public GearTab<ConsumableViewModel> {
public:
    static void Describe(TypeBuilder<ArsenalWindow_ConsumablesTab>& type);

    void Awake() override;
    void MakeBindReadyAndRebindAll() override;
};

}  // namespace lobby_ui
