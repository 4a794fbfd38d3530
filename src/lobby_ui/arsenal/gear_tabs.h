#pragma once

#include "lobby_service/messages/message_ids.h"
#include "lobby_ui/arsenal/card_strip.h"
#include "lobby_ui/gear/consumable_view_model.h"
#include "lobby_ui/gear/equipment_view_model.h"
#include "ui/binding/collection.h"

namespace lobby_ui {

/// A loadout only ever uses the first belt, so no other is sold; the bots' armour is not sold either.
bool IsSoldToPlayers(EntityType wear);
/// Whether the equipment tab lists the piece or belt.
bool IsListedEquipment(EntityType wear);

/// A page of the arsenal with a row of `Card`s and one more `Card` as its large panel.
template <class Card>
class GearTab : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<GearTab>& type);

    GearTab() { MakeBindUnready(); }

    EntityType Selected() const { return _strip.Selected; }
    /// The cards in the list, in its order.
    const std::vector<Handle<Card>>& CardButtons();
    void OnSelect(EntityType item);
    Task<> UpdateSelected();
    Task<> SetCentringTarget(bool instant);
    void MakeBindReadyAndRebindAll() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit GearTab(std::string_view listMember) : _listMember(listMember) { MakeBindUnready(); }

    Collection Cards();
    void SetupCard(Card& card, EntityType item);
    /// Each answer to that request rebinds the whole window, while the tab is on.
    void RebindOn(EProfileApiMessage reply) { _replies.push_back(reply); }
    void RebindWindow(EMessageStatus);

    CardStrip<EntityType> _strip;
    Handle<CustomScrollRect> _scrollRect;
    std::vector<Handle<Card>> _buttons;  // the cards of the list's content, collected on demand

private:
    std::string_view _listMember;
    std::vector<EProfileApiMessage> _replies;
    Handle<Card> _viewModel;
    bool _isCollectionWasUpdated = false;  // from handing the list to its binder until the cards are filled
};

/// Armour and the belt. Nothing is chosen at first.
class ArsenalWindow_EquipmentTab final : public GearTab<EquipmentViewModel> {
public:
    static void Describe(TypeBuilder<ArsenalWindow_EquipmentTab>& type);

    ArsenalWindow_EquipmentTab() : GearTab("Equipments") {}

    EntityType SelectedEquipment() const { return Selected(); }
    void OnSelectEquipment(EntityType type) { OnSelect(type); }
    const std::vector<Handle<EquipmentViewModel>>& EquipmentsButtons() { return CardButtons(); }
    void SetupEquipmentCard(EquipmentViewModel& card, EntityType item) { SetupCard(card, item); }
    void OnBuyOrEquipEquipment(EMessageStatus status) { RebindWindow(status); }

    void Awake() override;
    void MakeBindReadyAndRebindAll() override;

private:
    std::vector<EntityType>& _equipments = _strip.Items;  // in list order
    std::vector<Handle<EquipmentViewModel>>& _equipmentsButtons = _buttons;
};

/// The packs of consumables, by kind and then by size.
class ArsenalWindow_ConsumablesTab final : public GearTab<ConsumableViewModel> {
public:
    static void Describe(TypeBuilder<ArsenalWindow_ConsumablesTab>& type);

    ArsenalWindow_ConsumablesTab() : GearTab("Consumables") {}

    EntityType SelectedConsumable() const { return Selected(); }
    void OnSelectConsumable(EntityType type) { OnSelect(type); }
    const std::vector<Handle<ConsumableViewModel>>& ConsumablesButtons() { return CardButtons(); }
    void SetupConsumableCard(ConsumableViewModel& card, EntityType item) { SetupCard(card, item); }
    void OnBuyConsumable(EMessageStatus status) { RebindWindow(status); }

    void Awake() override;
    void MakeBindReadyAndRebindAll() override;

private:
    std::vector<EntityType>& _consumables = _strip.Items;  // in list order
    std::vector<Handle<ConsumableViewModel>>& _consumablesButtons = _buttons;
};

}  // namespace lobby_ui
